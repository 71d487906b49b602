/*
 * Keeps a placeholder label inside a text view and switches it by opacity as the text comes and
 * goes. The label is made at the first drawing, so until then a text change finds no label by its
 * tag and does nothing; the drawing itself then sets the right opacity.
 */
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace {
const std::string kTrailingBlanks(32, ' ');
}

std::shared_ptr<UIPlaceHolderTextView> UIPlaceHolderTextView::create(ui::Rect frame) {
    return std::make_shared<UIPlaceHolderTextView>(frame);
}

UIPlaceHolderTextView::UIPlaceHolderTextView(ui::Rect frame) : ui::TextView(frame) {
    setPlaceholder("");
    // The null object takes in changes of any text view; textChanged looks only at this view's own
    // text, so the others do no harm.
    ns::NotificationCenter::defaultCenter().addObserver(this, kTextDidChangeNotification, nullptr,
                                                        [this](const ns::Notification&) { textChanged(); });
}

UIPlaceHolderTextView::~UIPlaceHolderTextView() {
    // The observer's block holds a bare this, so it must go before the view does.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void UIPlaceHolderTextView::setPlaceholder(const std::string& text) {
    placeholder_ = text + kTrailingBlanks;
    if (placeHolderLabel_) placeHolderLabel_->setText(placeholder_);
}

void UIPlaceHolderTextView::setText(std::string text) {
    ui::TextView::setText(std::move(text));
    textChanged();
}

void UIPlaceHolderTextView::textChanged() {
    if (placeholder_.empty()) return;
    if (auto label = viewWithTag(kPlaceholderTag)) label->setAlpha(text().empty() ? 1 : 0);
}

void UIPlaceHolderTextView::drawRect(ui::Rect) {
    if (!placeholder_.empty()) {
        if (!placeHolderLabel_) {
            placeHolderLabel_ = ui::Label::create(ui::Rect{8, 8, bounds().width() - 16, 0});
            placeHolderLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
            placeHolderLabel_->setNumberOfLines(0);
            // Font and colour are read once, when the label is made.
            placeHolderLabel_->setFont(font());
            placeHolderLabel_->setBackgroundColor(ui::Color::clear());
            placeHolderLabel_->setTextColor(placeholderColor_);
            placeHolderLabel_->setAlpha(0);
            placeHolderLabel_->setTag(kPlaceholderTag);
            addSubview(placeHolderLabel_);
        }
        placeHolderLabel_->setText(placeholder_);
        placeHolderLabel_->sizeToFit();
        sendSubviewToBack(placeHolderLabel_);
    }
    if (text().empty() && !placeholder_.empty()) {
        if (auto label = viewWithTag(kPlaceholderTag)) label->setAlpha(1);
    }
}

void UIPlaceHolderTextView::draw(ui::Canvas& canvas) {
    // Runs before the base drawing, so that the label is already a subview by then.
    drawRect(bounds());
    ui::TextView::draw(canvas);
}
