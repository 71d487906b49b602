/*
 * Builds a form from a DynamicCommitInfo: title, description, one block of controls per field and
 * a submit button, stacked from top to bottom in a scroll view. Each add method takes the y where
 * its block starts and returns the y for the next one. Field controls carry an index into
 * cellItems, by which the touch handlers find their record, and the state of choices is kept in
 * the option objects of that shared info. The picker panel lives in the page's content view rather
 * than in the form, so its placing and removal are handled apart.
 */
#include "Classes/Forms/DynamicCommitView.h"

#include <algorithm>

#include "Classes/Forms/CommitScrollView.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/PickerPanel.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

ui::Font styledFont(const std::string& bold, const std::string& size) {
    const double points = ns::textDoubleValue(size);
    return ns::textBoolValue(bold) ? ui::Font::boldSystemFont(points) : ui::Font::systemFont(points);
}

std::shared_ptr<ui::Label> clearLabel(ui::Rect frame) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

ui::Color lightGrey() {
    return ui::Color::lightGrayColor();
}

}  // namespace

// Construction takes two steps because build calls self(), and shared_from_this works only once a
// shared_ptr owns the object. Calling build from the constructor would throw.
std::shared_ptr<DynamicCommitView> DynamicCommitView::create(
    ui::Rect frame, std::shared_ptr<DynamicCommitInfo> info,
    std::weak_ptr<IOS7ViewController> mainController) {
    auto view = std::make_shared<DynamicCommitView>(frame, std::move(info));
    view->build(std::move(mainController));
    return view;
}

DynamicCommitView::DynamicCommitView(ui::Rect frame, std::shared_ptr<DynamicCommitInfo> info)
    : ui::View(frame), info_(std::move(info)), frame_(frame) {}

// The panel is a subview of the page's content view, so it would stay on the page after the form
// is gone if it were not removed here.
DynamicCommitView::~DynamicCommitView() {
    if (pickerView_) pickerView_->removeFromSuperview();
}

std::shared_ptr<DynamicCommitView> DynamicCommitView::self() {
    return std::static_pointer_cast<DynamicCommitView>(shared_from_this());
}

// The page is remembered even when the panel can't be placed yet. A later call with another page
// moves the panel to that page's content view; with the same page it only sets the frame again,
// which also returns a raised panel to its waiting place.
void DynamicCommitView::setMainController(std::weak_ptr<IOS7ViewController> page) {
    mainController_ = std::move(page);
    auto controller = mainController_.lock();
    if (!pickerView_ || !controller || !controller->sView()) return;
    // The panel waits below the bottom of the page's content view.
    const auto& content = controller->sView();
    const ui::Rect bounds = content->bounds();
    pickerView_->setFrame({0, bounds.height(), bounds.width(), kPanelHeight});
    // The comparison avoids adding the panel again to a view that already holds it, which could
    // change its place among the subviews.
    if (pickerView_->superview().get() != content.get()) content->addSubview(pickerView_);
}

// The order of addSubview calls is the stacking order: background, spinner, scroll view, date
// picker. The scroll view lies over the spinner and needs its clear background to let it show
// through.
void DynamicCommitView::build(std::weak_ptr<IOS7ViewController> page) {
    const double w = frame_.width(), h = frame_.height();
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clear());

    bgImageView_ = ui::ImageView::create({0, 0, w, h});
    const int bgType = ns::textIntValue(info_->bgType);
    if (bgType == 0)
        bgImageView_->setBackgroundColor(ui::Color::whiteColor());
    else
        ComponentStyle::apply(*bgImageView_, bgType, info_->bgColor, info_->bgPic,
                              ns::textDoubleValue(info_->bgAlpha));
    addSubview(bgImageView_);

    activityView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    // Centres the 20 point spinner: in a 320 point wide form x is 150.
    activityView_->setFrame({(w - 20) / 2, (h - 20) / 2, 20, 20});
    activityView_->setHidesWhenStopped(true);
    addSubview(activityView_);

    scrollView_ = CommitScrollView::create({0, 0, w, h});
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setDynamicCommitViewController(self());
    addSubview(scrollView_);

    // Docked to the form's bottom edge and added after the scroll view, so it covers the fields
    // when it is shown.
    datePicker_ = ui::DatePicker::create({0, h - kDatePickerHeight, w, kDatePickerHeight});
    datePicker_->setDatePickerMode(ui::DatePickerMode::DateAndTime);
    datePicker_->setBackgroundColor(ui::Color::whiteColor());
    // The limit is the moment of building; it does not move on while the form stays open.
    datePicker_->setMinimumDate(ns::Date::now());
    // The form owns the picker and the picker keeps this callback, so capturing a strong pointer
    // would make a cycle and the destructor would never run. The other callbacks capture weakly
    // for the same reason.
    std::weak_ptr<DynamicCommitView> weak = self();
    datePicker_->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->changeDateTime();
        },
        ui::ControlEventValueChanged);
    datePicker_->setHidden(true);
    addSubview(datePicker_);

    // The panel has to exist before setMainController, which returns early without one and would
    // leave it unattached.
    buildPickerPanel();
    setMainController(std::move(page));
    initItems();
}

void DynamicCommitView::buildPickerPanel() {
    std::weak_ptr<DynamicCommitView> weak = self();
    // This frame is provisional; setMainController replaces it with the width of the page. Nothing
    // here attaches the panel to a parent view.
    PickerPanel panel = PickerPanel::create(
        {0, 0, 320, kPanelHeight},
        [weak] {
            if (auto me = weak.lock()) me->pickerCancelBtn();
        },
        [weak] {
            if (auto me = weak.lock()) me->pickerDoneBtn();
        },
        self(), self());
    panel.bar->setBarTintColor(ui::Color::white(0, 0.6));
    if (auto cancel = panel.bar->leftButton()) cancel->setTitleColor(ui::Color::blackColor());
    if (auto done = panel.bar->rightButton()) done->setTitleColor(ui::Color::rgba(0, 0.48, 1));
    pickerView_ = panel.view;
    picker_ = panel.picker;
}

// Can run again to rebuild the form: old controls are removed first, and new ones start with the
// default choices, since the add methods reset "select" in the options.
void DynamicCommitView::initItems() {
    // The loop walks a copy of the list, because removeFromSuperview changes the scroll view's own
    // list and would upset the iteration.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews()))
        view->removeFromSuperview();
    const double w = frame_.width();

    auto title = clearLabel({10, 10, 280, 34});
    title->setText(info_->title);
    title->setTextColor(ColorHTML16::getColor(info_->text1Color, 1));
    title->setFont(styledFont(info_->text1Bold, info_->text1Size));
    scrollView_->addSubview(title);

    const ui::Font describeFont = styledFont(info_->text2Bold, info_->text2Size);
    const double describeHeight =
        ui::TextMeasurer::current()
            .measure(info_->describe, describeFont, {w, 8000}, ui::LineBreakMode::WordWrap)
            .height;
    auto describe = clearLabel({10, 44, w - 20, describeHeight});
    // Zero means no limit on lines, so the whole description can wrap.
    describe->setNumberOfLines(0);
    describe->setLineBreakMode(ui::LineBreakMode::WordWrap);
    describe->setText(info_->describe);
    describe->setTextColor(ColorHTML16::getColor(info_->text2Color, 1));
    describe->setFont(describeFont);
    scrollView_->addSubview(describe);

    // 44 is the top of the description. With a height of 40 the line lies at 94; with no
    // description it moves up to 54.
    const double lineY = 44 + 10 + (info_->describe.empty() ? 0 : describeHeight);
    auto line = ui::View::create({10, lineY, w - 20, 2});
    line->setBackgroundColor(ColorHTML16::getColor("cbcbcb", 1));
    scrollView_->addSubview(line);

    double y = lineY + describeHeight + 10;
    const double labelSize = ns::textDoubleValue(info_->text3Size);
    for (size_t i = 0; i < info_->cellItems.size(); ++i) {
        DynamicCommitCellInfo& field = *info_->cellItems[i];
        auto label = clearLabel({10, y, w - 20, labelSize});
        label->setNumberOfLines(3);
        label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
        label->setText(field.title);
        label->setTextColor(ColorHTML16::getColor(info_->text3Color, 1));
        label->setFont(styledFont(info_->text3Bold, info_->text3Size));
        // Shrinks the label to its text. The mark placed next and the top of the control both
        // depend on the resulting frame, so this must come before them.
        label->sizeToFit();
        scrollView_->addSubview(label);

        // The label starts at x 10, so its width plus 10 is its right edge: a title 80 wide puts
        // the mark at x 90.
        auto mark = clearLabel({label->frame().width() + 10, y, 15, labelSize + 5});
        mark->setTextColor(ui::Color::redColor());
        mark->setFont(ui::Font::boldSystemFont(20));
        mark->setText(ns::textIntValue(field.fillFlag) == 1 ? "*" : "");
        scrollView_->addSubview(mark);

        const double top = y + label->frame().height() + 10;
        // The date case is tested before the general type "3" case, which would otherwise catch
        // it. A field of unknown type shows its title and mark but gets no control.
        if (field.type == "1")
            y = addSingleChoice(i, field, top);
        else if (field.type == "2")
            y = addMultipleChoice(i, field, top);
        else if (field.type == "3" && field.inputType == "3")
            y = addDateField(i, field, top);
        else if (field.type == "3")
            y = addTextField(i, field, top);
        else
            y = top;
    }
    addSubmitButton(y);
}

// The picture shows the box, and a button of the same frame on top of it takes the touch. The
// chosen option's text is a label inside the button, tagged so that it can be found there again.
double DynamicCommitView::addSingleChoice(size_t index, DynamicCommitCellInfo& field, double y) {
    const ui::Rect frame{10, y, frame_.width() - 20, kChoiceHeight};
    auto back = ui::ImageView::create(frame);
    back->setImage(ui::Image::imageNamed("sys_commit_single.png"));
    scrollView_->addSubview(back);

    auto button = CustomButton::buttonWithType();
    button->setFrame(frame);
    button->setTag(kFieldTagBase + static_cast<int>(index));
    button->setRowId(static_cast<int64_t>(index));
    std::weak_ptr<DynamicCommitView> weak = self();
    button->addTarget(
        [weak](ui::Control& sender) {
            if (auto me = weak.lock()) me->singleSelect(static_cast<CustomButton&>(sender));
        },
        ui::ControlEventTouchUpInside);
    auto label = clearLabel({10, 0, 263, kChoiceHeight});
    label->setFont(ui::Font::systemFont(16));
    label->setTag(kChoiceLabelTag);
    // An empty option list skips this step, since front() needs an element; the label then stays
    // blank. Otherwise the first option starts selected, so exactly one has "select" set to "1".
    if (!field.options.empty()) {
        for (size_t k = 0; k < field.options.size(); ++k) field.options[k].set("select", k == 0 ? "1" : "0");
        label->setText(optionValue(field.options.front(), "label").description());
    }
    button->addSubview(label);
    scrollView_->addSubview(button);
    return y + kChoiceHeight + 20;
}

// Draws one box behind all options, sized by their number, then a row per option on top. y is
// advanced by one row height per option, so the returned value already covers the whole list.
double DynamicCommitView::addMultipleChoice(size_t index, DynamicCommitCellInfo& field, double y) {
    const double w = frame_.width();
    auto box =
        ui::View::create({10, y - 5, w - 20, kOptionHeight * static_cast<double>(field.options.size())});
    box->setBackgroundColor(ui::Color::white(1, 0.6));
    box->layer().borderWidth = 1;
    box->layer().borderColor = lightGrey();
    box->layer().cornerRadius = 5;
    scrollView_->addSubview(box);
    std::weak_ptr<DynamicCommitView> weak = self();
    for (size_t k = 0; k < field.options.size(); ++k) {
        auto divider = ui::View::create({10, y + 29, w - 20, 1});
        divider->setBackgroundColor(lightGrey());
        // The last row needs no divider, as the box's border closes the list.
        divider->setHidden(k + 1 == field.options.size());
        scrollView_->addSubview(divider);

        auto tick = ui::ImageView::create({20, y, 24, 24});
        tick->setImage(ui::Image::imageNamed("sys_commit_selno.png"));
        // The tick is added above the button, so it must ignore touches or it would block them.
        // The same holds for the option label.
        tick->setUserInteractionEnabled(false);
        auto button = CustomButton::buttonWithType();
        button->setFrame({10, y - 5, w - 20, kOptionHeight});
        button->setBackgroundColor(ui::Color::clear());
        // These three values tell multipleSelect what was touched: the field's index, the option's
        // index as text, and the tick belonging to the row. Unlike the other controls, the button
        // gets no field tag, because one field has several buttons.
        button->setRowId(static_cast<int64_t>(index));
        button->setNetUrl(std::to_string(k));
        button->setObject(tick);
        button->addTarget(
            [weak](ui::Control& sender) {
                if (auto me = weak.lock()) me->multipleSelect(static_cast<CustomButton&>(sender));
            },
            ui::ControlEventTouchUpInside);
        scrollView_->addSubview(button);
        scrollView_->addSubview(tick);

        auto label = clearLabel({54, y, w - 54, 24});
        label->setTextColor(ui::Color::blackColor());
        label->setFont(ui::Font::boldSystemFont(14));
        label->setText(optionValue(field.options[k], "label").description());
        label->setUserInteractionEnabled(false);
        scrollView_->addSubview(label);

        // Unlike a single choice, nothing is selected at the start.
        field.options[k].set("select", "0");
        y += kOptionHeight;
    }
    return y + 20;
}

// A date is shown on a button rather than typed. The bordered box lies behind it, and the height
// comes from the field's own setting.
double DynamicCommitView::addDateField(size_t index, const DynamicCommitCellInfo& field, double y) {
    const double height = ns::textDoubleValue(field.height);
    const ui::Rect frame{10, y, frame_.width() - 20, height};
    auto box = ui::View::create(frame);
    box->setBackgroundColor(ui::Color::whiteColor());
    box->layer().borderWidth = 1;
    box->layer().cornerRadius = 5;
    scrollView_->addSubview(box);

    auto button = ui::Button::buttonWithType();
    button->setFrame(frame);
    button->setTag(kFieldTagBase + static_cast<int>(index));
    button->setTitleColor(ui::Color::blackColor());
    // The current time is the initial title, so the field already shows a date before the user
    // picks one.
    button->setTitle(ns::DateFormatter(kDateFormat).stringFromDate(ns::Date::now()));
    std::weak_ptr<DynamicCommitView> weak = self();
    button->addTarget(
        [weak](ui::Control& sender) {
            if (auto me = weak.lock()) me->hiddenDate(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(button);
    return y + height + 20;
}

// The height is read from the field: at y 200 a height of "40" makes the next block start at 260.
// The tag lets fieldControl find the text view later.
double DynamicCommitView::addTextField(size_t index, const DynamicCommitCellInfo& field, double y) {
    const double height = ns::textDoubleValue(field.height);
    auto text = UIPlaceHolderTextView::create({10, y, frame_.width() - 20, height});
    text->setBackgroundColor(ui::Color::whiteColor());
    text->layer().borderWidth = 1;
    text->layer().borderColor = ColorHTML16::getColor("cccccc", 1);
    text->layer().cornerRadius = 5;
    text->setFont(ui::Font::systemFont(16));
    text->setContentInset({});
    text->setReturnKeyType(ui::ReturnKeyType::Done);
    text->setPlaceholder("在此输入文本");
    text->setDelegate(self());
    text->setTag(kFieldTagBase + static_cast<int>(index));
    // Any other inputType keeps the default keyboard. The type affects the keyboard only; the
    // entered text is not checked here.
    if (field.inputType == "1")
        text->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    else if (field.inputType == "2")
        text->setKeyboardType(ui::KeyboardType::EmailAddress);
    scrollView_->addSubview(text);
    return y + height + 20;
}

// Stacks three views in one frame: the button, then its background, then its caption. The upper
// two ignore touches so that they reach the button. With a form 320 wide and a button 200 wide, x
// is 60.
void DynamicCommitView::addSubmitButton(double y) {
    const double width = ns::textDoubleValue(info_->commitWidth);
    const double height = ns::textDoubleValue(info_->commitHeight);
    const double w = frame_.width();
    const ui::Rect frame{(w - width) / 2, y, width, height};
    commitButton_ = ui::Button::buttonWithType();
    commitButton_->setFrame(frame);
    commitButton_->setBackgroundColor(ui::Color::clear());
    std::weak_ptr<DynamicCommitView> weak = self();
    commitButton_->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->commitAction();
        },
        ui::ControlEventTouchUpInside);
    // A rebuild during a submission creates a new button, which must start disabled too, or the
    // form could be sent twice.
    commitButton_->setEnabled(!submitting_);
    scrollView_->addSubview(commitButton_);

    auto back = ui::ImageView::create(frame);
    back->setUserInteractionEnabled(false);
    const int type = ns::textIntValue(info_->commitBgType);
    if (type == 1) {
        // The alpha is configured in percent: 80 becomes 0.8. For types other than 1 and 2 the
        // background stays empty and only the caption shows.
        back->setBackgroundColor(
            ColorHTML16::getColor(info_->commitBgColor, ns::textDoubleValue(info_->commitBgAlpha) / 100));
        back->layer().cornerRadius = 5;
    } else if (type == 2) {
        back->setImage(ComponentStyle::resourcePicture(info_->commitBgPic));
    }
    scrollView_->addSubview(back);

    if (!info_->commitText.empty()) {
        auto caption = clearLabel(frame);
        caption->setUserInteractionEnabled(false);
        caption->setText(info_->commitText);
        caption->setTextColor(ColorHTML16::getColor(info_->text4Color, 1));
        caption->setFont(styledFont(info_->text4Bold, info_->text4Size));
        const int align = ns::textIntValue(info_->text4Align);
        // 1 centres and 2 aligns right; any other value aligns left.
        caption->setTextAlignment(align == 1   ? ui::TextAlignment::Center
                                  : align == 2 ? ui::TextAlignment::Right
                                               : ui::TextAlignment::Left);
        scrollView_->addSubview(caption);
    }
    // Set last, when the total height is known: a button at y 500 with height 40 gives 560.
    // Without it the lower fields could not be scrolled into view.
    scrollView_->setContentSize({w, y + height + 20});
}

// Finds a field's control by the tag set when it was added. Because of initItems, the result
// belongs to the current build of the form and should not be kept across a rebuild.
std::shared_ptr<ui::View> DynamicCommitView::fieldControl(size_t index) const {
    return scrollView_->viewWithTag(kFieldTagBase + static_cast<int>(index));
}
