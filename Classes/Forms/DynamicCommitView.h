#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/DynamicCommitInfo.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/DatePicker.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/PickerView.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/TextViewDelegate.h"

class CommitScrollView;

// The form of a built app (page item 5001): a title, a description and one row per field (single
// choice through a picker panel, multiple choice, free text, telephone, e-mail, date and time);
// the submit button checks the answers and sends them to form.ws submitForm.
class DynamicCommitView : public ui::View,
                          public ui::PickerViewDataSource,
                          public ui::PickerViewDelegate,
                          public ui::TextViewDelegate {
public:
    enum Tag { kFieldTagBase = 100, kChoiceLabelTag = 2 };
    static constexpr double kChoiceHeight = 48;
    static constexpr double kOptionHeight = 34;
    static constexpr double kPanelHeight = 260;
    static constexpr double kDatePickerHeight = 216;
    static constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm";

    // initWithFrame:withInfo:mainController:
    static std::shared_ptr<DynamicCommitView> create(ui::Rect frame, std::shared_ptr<DynamicCommitInfo> info,
                                                     std::weak_ptr<IOS7ViewController> mainController);
    DynamicCommitView(ui::Rect frame, std::shared_ptr<DynamicCommitInfo> info);
    ~DynamicCommitView() override;

    // The page whose content view holds the option picker panel.
    void setMainController(std::weak_ptr<IOS7ViewController> page);
    std::shared_ptr<IOS7ViewController> mainController() const { return mainController_.lock(); }

    void initItems();
    void resetItems() { initItems(); }

    void singleSelect(CustomButton& button);
    void multipleSelect(CustomButton& button);
    void hiddenDate(ui::Button& button);
    void changeDateTime();
    void commitAction();
    void pickerDoneBtn();
    void pickerCancelBtn();
    void hiddenKeyBoard();

    void pickerViewMoveUp();
    void pickerViewMoveDown();
    void updatePickerViewData();

    int numberOfComponentsInPickerView(ui::PickerView& picker) override { return 1; }
    int numberOfRowsInComponent(ui::PickerView& picker, int component) override;
    std::string titleForRow(ui::PickerView& picker, int row, int component) override;
    void didSelectRow(ui::PickerView& picker, int row, int component) override;

    void textViewDidBeginEditing(ui::TextView& view) override;
    bool textViewShouldEndEditing(ui::TextView& view) override;
    bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                 const std::string& replacement) override;

    const std::shared_ptr<DynamicCommitInfo>& info() const { return info_; }
    const std::shared_ptr<CommitScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::View>& pickerPanel() const { return pickerView_; }
    const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }
    const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }
    const std::shared_ptr<ui::Button>& submitButton() const { return commitButton_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busyIndicator() const { return activityView_; }
    // The control of field i (the choice button, the date button or the text view); none for a
    // multiple-choice field.
    std::shared_ptr<ui::View> fieldControl(size_t index) const;
    bool isSubmitting() const { return submitting_; }

private:
    std::shared_ptr<DynamicCommitView> self();
    void build(std::weak_ptr<IOS7ViewController> page);
    void buildPickerPanel();
    double addSingleChoice(size_t index, DynamicCommitCellInfo& field, double y);
    double addMultipleChoice(size_t index, DynamicCommitCellInfo& field, double y);
    double addDateField(size_t index, const DynamicCommitCellInfo& field, double y);
    double addTextField(size_t index, const DynamicCommitCellInfo& field, double y);
    void addSubmitButton(double y);
    // Chooses row `row` of the field being edited: its label, its options' "select" values.
    void chooseRow(int row);
    // The row of the field's chosen option; 0 when none is chosen.
    static int chosenRow(const DynamicCommitCellInfo& field);
    // A member of an option; the missing value when it has none.
    static const ns::Value& optionValue(const ns::Dictionary& option, std::string_view key);
    // The answer dictionary, or nothing after the first failed check showed its toast.
    std::optional<ns::Value> answerDictionary();
    // Worker: form.ws submitForm and its toast; whether the form was taken.
    static bool loadData(const ns::Value& request);
    void submissionEnded();

    std::weak_ptr<IOS7ViewController> mainController_;
    std::shared_ptr<DynamicCommitInfo> info_;
    ui::Rect frame_;
    std::shared_ptr<ui::ImageView> bgImageView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    std::shared_ptr<CommitScrollView> scrollView_;
    std::shared_ptr<ui::Button> commitButton_;
    std::shared_ptr<ui::DatePicker> datePicker_;
    std::weak_ptr<ui::Button> timeButton_;
    std::shared_ptr<ui::View> pickerView_;
    std::shared_ptr<ui::PickerView> picker_;
    std::vector<ns::Dictionary> pickData_;
    std::weak_ptr<CustomButton> singleBtn_;
    // The row chosen in the open panel, and the one its field had when the panel opened.
    int selectRow_ = 0;
    int rowBeforePanel_ = 0;
    bool panelOpen_ = false;
    ui::Size savedContentSize_;
    ui::Point savedContentOffset_;
    bool submitting_ = false;
};
