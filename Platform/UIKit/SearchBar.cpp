/*
 * Joins a text field and a cancel button into one bar and passes their events to the bar's
 * delegate. Editing events arrive through FieldDelegate, text changes and cancel taps through
 * control targets. The delegate is looked up at each event, so it can be replaced or absent at any
 * time.
 */
#include "Platform/UIKit/SearchBar.h"

#include "Platform/UIKit/TextFieldDelegate.h"

namespace ui {

namespace {
constexpr double kCancelWidth = 60;
constexpr double kMargin = 8;
}  // namespace

// Hands the field's events to the bar's delegate.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    // Holds a plain reference, so the bar must outlive it.
    explicit FieldDelegate(SearchBar& bar) : bar_(bar) {}
    bool textFieldShouldBeginEditing(TextField&) override {
        auto d = bar_.delegate();
        // Without a delegate, editing is allowed.
        return !d || d->searchBarShouldBeginEditing(bar_);
    }
    void textFieldDidBeginEditing(TextField&) override {
        if (auto d = bar_.delegate()) d->searchBarTextDidBeginEditing(bar_);
    }
    void textFieldDidEndEditing(TextField&) override {
        if (auto d = bar_.delegate()) d->searchBarTextDidEndEditing(bar_);
    }
    bool textFieldShouldReturn(TextField&) override {
        if (auto d = bar_.delegate()) d->searchBarSearchButtonClicked(bar_);
        // Return means search here; the bar leaves ending the edit to its delegate.
        return false;
    }

private:
    SearchBar& bar_;
};

std::shared_ptr<SearchBar> SearchBar::create(Rect frame) {
    auto bar = std::make_shared<SearchBar>(frame);
    // shared_from_this works only once make_shared has finished, so the subviews are added here
    // and not in the constructor.
    bar->ensureParts();
    return bar;
}

SearchBar::SearchBar(Rect frame) : View(frame) {
    field_ = TextField::create();
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setFont(Font::systemFont(14));
    fieldDelegate_ = std::make_shared<FieldDelegate>(*this);
    field_->setDelegate(fieldDelegate_);
    field_->addTarget(
        [this](Control&) {
            if (auto d = delegate()) d->searchBarTextDidChange(*this, field_->text());
        },
        ControlEventEditingChanged);

    cancelButton_ = Button::buttonWithType(ButtonType::Custom);
    cancelButton_->setTitle("取消");
    cancelButton_->setHidden(true);
    cancelButton_->addTarget(
        [this](Control&) {
            if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
        },
        ControlEventTouchUpInside);
}

void SearchBar::ensureParts() {
    // Makes repeated calls harmless: the parts are added once.
    if (field_->superview()) return;
    addSubview(field_);
    addSubview(cancelButton_);
    layoutSubviews();
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    showsCancelButton_ = shows;
    cancelButton_->setHidden(!shows);
    // The field gives up or regains the button's room at once, animated or not.
    layoutSubviews();
}

void SearchBar::layoutSubviews() {
    const Rect b = bounds();
    const double right = showsCancelButton_ ? kCancelWidth : 0;
    field_->setFrame(
        {kMargin, 8, std::max(0.0, b.size.width - 2 * kMargin - right), std::max(0.0, b.size.height - 16)});
    cancelButton_->setFrame({b.size.width - kCancelWidth, 0, kCancelWidth, b.size.height});
}

void SearchBar::draw(Canvas& canvas) {
    if (backgroundImage_) canvas.drawImage(*backgroundImage_, bounds());
}

}  // namespace ui
