/*
 * Turns taps, picker callbacks and text editing events of the form into stored choices. For a
 * single choice, pickData_ is a working copy of the options of the field whose button singleBtn_
 * points to, and chooseRow writes each change to the label, the copy and the field in info_.
 * singleSelect has to set the button, the copy and the row before the panel rises, since the
 * picker's row count and titles come from that copy. Multiple choices are toggled straight in
 * info_, while a date lives only as its button's title.
 */
#include "Classes/Forms/CommitScrollView.h"
#include "Classes/Forms/DynamicCommitView.h"
#include "Platform/Foundation/DateFormatter.h"

// Single choice: a row chosen in the panel takes effect at once; "取消" gives the field back the
// row it had when the panel opened, "完成" keeps the new one. Each field keeps its own choice in
// its options' "select" values.

void DynamicCommitView::singleSelect(CustomButton& button) {
    // A negative row id would become a huge size_t, so this one bound check covers both ends.
    const size_t index = static_cast<size_t>(button.rowId());
    if (index >= info_->cellItems.size()) return;
    singleBtn_ = std::static_pointer_cast<CustomButton>(button.shared_from_this());
    pickData_ = info_->cellItems[index]->options;
    selectRow_ = chosenRow(*info_->cellItems[index]);
    // Kept apart from selectRow_, which follows every turn of the wheel, so that cancelling has a
    // row to go back to.
    rowBeforePanel_ = selectRow_;
    pickerViewMoveUp();
}

const ns::Value& DynamicCommitView::optionValue(const ns::Dictionary& option, std::string_view key) {
    static const ns::Value missing;
    const ns::Value* value = option.find(key);
    return value ? *value : missing;
}

int DynamicCommitView::chosenRow(const DynamicCommitCellInfo& field) {
    for (size_t k = 0; k < field.options.size(); ++k)
        if (optionValue(field.options[k], "select").boolValue()) return static_cast<int>(k);
    return 0;
}

void DynamicCommitView::pickerViewMoveUp() {
    // Applies selectRow_ at once: a field with no chosen option takes row 0 as soon as its panel
    // opens.
    updatePickerViewData();
    auto page = mainController_.lock();
    if (!page || !page->sView()) return;
    const auto& content = page->sView();
    content->bringSubviewToFront(pickerView_);
    // Set only once a page is there to show the panel; pickerCancelBtn and hiddenKeyBoard act on
    // this flag.
    panelOpen_ = true;
    const double bottom = content->bounds().height();
    ui::View::animate(0.4, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        // With a content height of 460 the centre lies at 460 - 130 = 330, so the panel covers 200
        // to 460; moving down puts the centre at 590, just below the edge.
        pickerView_->setCenter({160, bottom - kPanelHeight / 2});
    });
}

void DynamicCommitView::pickerViewMoveDown() {
    panelOpen_ = false;
    auto page = mainController_.lock();
    if (!page || !page->sView()) return;
    const double bottom = page->sView()->bounds().height();
    ui::View::animate(0.4, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        pickerView_->setCenter({160, bottom + kPanelHeight / 2});
    });
}

void DynamicCommitView::updatePickerViewData() {
    chooseRow(selectRow_);
    // The rows must be reloaded before one is selected, because pickData_ may now belong to
    // another field with a different number of options. The range check keeps an empty option list
    // from selecting anything.
    picker_->reloadAllComponents();
    if (selectRow_ >= 0 && selectRow_ < static_cast<int>(pickData_.size()))
        picker_->selectRow(selectRow_, 0, true);
}

// Marks exactly one option: with three options and row 1 the "select" values become "0", "1", "0".
// A row out of range, or a button that no longer exists, changes nothing.
void DynamicCommitView::chooseRow(int row) {
    auto button = singleBtn_.lock();
    if (!button || row < 0 || row >= static_cast<int>(pickData_.size())) return;
    if (auto label = std::dynamic_pointer_cast<ui::Label>(button->viewWithTag(kChoiceLabelTag)))
        label->setText(optionValue(pickData_[static_cast<size_t>(row)], "label").description());
    for (size_t k = 0; k < pickData_.size(); ++k)
        pickData_[k].set("select", static_cast<int>(k) == row ? "1" : "0");
    const size_t index = static_cast<size_t>(button->rowId());
    if (index < info_->cellItems.size()) info_->cellItems[index]->options = pickData_;
}

int DynamicCommitView::numberOfRowsInComponent(ui::PickerView&, int) {
    return static_cast<int>(pickData_.size());
}

std::string DynamicCommitView::titleForRow(ui::PickerView&, int row, int) {
    if (row < 0 || row >= static_cast<int>(pickData_.size())) return {};
    return optionValue(pickData_[static_cast<size_t>(row)], "label").description();
}

void DynamicCommitView::didSelectRow(ui::PickerView&, int row, int) {
    selectRow_ = row;
    updatePickerViewData();
}

// Nothing to store here, as didSelectRow has already written the choice into the field.
void DynamicCommitView::pickerDoneBtn() {
    pickerViewMoveDown();
}

void DynamicCommitView::pickerCancelBtn() {
    // Without this check a cancel arriving after the panel was closed would undo a choice already
    // kept.
    if (panelOpen_) {
        selectRow_ = rowBeforePanel_;
        chooseRow(selectRow_);
    }
    pickerViewMoveDown();
}

void DynamicCommitView::multipleSelect(CustomButton& button) {
    const size_t index = static_cast<size_t>(button.rowId());
    if (index >= info_->cellItems.size()) return;
    auto& options = info_->cellItems[index]->options;
    const std::string& text = button.netUrl();
    // The button carries the option's index as decimal text. Other text is dropped first, since
    // std::stoul throws on letters and would wrap "-1" to a huge number.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return;
    const size_t k = std::stoul(text);
    if (k >= options.size()) return;
    // Flips this option alone, so several can be "1" together; any mark other than "1" counts as
    // not selected.
    const bool selected = optionValue(options[k], "select").description() != "1";
    options[k].set("select", selected ? "1" : "0");
    if (auto tick = button.objectAs<ui::ImageView>())
        tick->setImage(ui::Image::imageNamed(selected ? "sys_commit_selyes.png" : "sys_commit_selno.png"));
}

void DynamicCommitView::hiddenDate(ui::Button& button) {
    // One date picker serves all date fields; the button remembered here is the one changeDateTime
    // will write to.
    timeButton_ = std::static_pointer_cast<ui::Button>(button.shared_from_this());
    datePicker_->setHidden(!datePicker_->isHidden());
    if (!datePicker_->isHidden()) bringSubviewToFront(datePicker_);
}

void DynamicCommitView::changeDateTime() {
    if (auto button = timeButton_.lock())
        button->setTitle(ns::DateFormatter(kDateFormat).stringFromDate(datePicker_->date()));
}

void DynamicCommitView::hiddenKeyBoard() {
    // Lowers the panel without restoring the earlier row, so the choice stays as with the done
    // button.
    if (panelOpen_) pickerViewMoveDown();
    datePicker_->setHidden(true);
    for (size_t i = 0; i < info_->cellItems.size(); ++i)
        if (auto control = fieldControl(i)) control->resignFirstResponder();
    endEditing(true);
}

void DynamicCommitView::textViewDidBeginEditing(ui::TextView& view) {
    // The size and offset are restored by textViewShouldEndEditing. That pairing matters: a second
    // begin without an end would save the enlarged size and add another 250.
    savedContentSize_ = scrollView_->contentSize();
    savedContentOffset_ = scrollView_->contentOffset();
    scrollView_->setContentSize({frame_.width(), savedContentSize_.height + 250});
    // The extra height gives even the last field room to scroll up. A text view at y 400 in
    // content 600 high gives a height of 850 and an offset of 380.
    scrollView_->setContentOffset({0, view.frame().y() - 20}, true);
}

bool DynamicCommitView::textViewShouldEndEditing(ui::TextView&) {
    scrollView_->setContentSize(savedContentSize_);
    scrollView_->setContentOffset(savedContentOffset_, true);
    return true;
}

bool DynamicCommitView::shouldChangeTextInRange(ui::TextView& view, ui::TextRange,
                                                const std::string& replacement) {
    // A lone line break, as the Return key sends it, closes the keyboard and is not inserted; a
    // longer pasted text that contains one passes.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return true;
}
