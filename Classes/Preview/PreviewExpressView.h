#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Preview/PreviewOrderHandler.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/PickerView.h"
#include "Platform/UIKit/TextField.h"

// "确认发货": ships a confirmed order. The courier comes from the built-in list in a two-column
// picker (initial letter, then courier; the first courier is chosen from the start), the tracking
// number from the field; the ship button hands both to the order screen that opened it and closes.
class PreviewExpressView : public IOS7ViewController,
                           public ui::PickerViewDataSource,
                           public ui::PickerViewDelegate,
                           public ui::TextFieldDelegate {
public:
    struct Courier {
        std::string value;  // sent to the platform as logId
        std::string title;
        std::string key;  // initial letter
    };

    static constexpr double kPickerHeight = 260;
    static constexpr double kSlideDuration = 0.4;

    void setOrderView(std::weak_ptr<PreviewOrderHandler> v) { orderView_ = std::move(v); }
    std::shared_ptr<PreviewOrderHandler> orderView() const { return orderView_.lock(); }
    const std::string& expressValue() const { return expressValue_; }
    void setExpressValue(std::string v) { expressValue_ = std::move(v); }

    void viewDidLoad() override;
    void loadPickData();
    void updateExpressLabel();

    void expressBtn();
    void pickerViewMoveUp();
    void pickerViewMoveDown();
    void pickerDoneBtn();
    void pickerCancelBtn();

    int numberOfComponentsInPickerView(ui::PickerView& picker) override;
    int numberOfRowsInComponent(ui::PickerView& picker, int component) override;
    std::string titleForRow(ui::PickerView& picker, int row, int component) override;
    void didSelectRow(ui::PickerView& picker, int row, int component) override;

    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void tapGesture();

    void shipBtn();
    void backBtn();

    int leftRow() const { return leftRow_; }
    int rightRow() const { return rightRow_; }
    const std::map<std::string, std::vector<Courier>>& pickData() const { return pickData_; }
    const std::vector<std::string>& pickLeftData() const { return pickLeftData_; }
    const std::shared_ptr<ui::Label>& expressLabel() const { return expressLabel_; }
    const std::shared_ptr<ui::TextField>& textField() const { return textField_; }
    const std::shared_ptr<ui::View>& pickerView() const { return pickerView_; }
    const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }
    const std::shared_ptr<ui::Button>& courierButton() const { return courierButton_; }
    const std::shared_ptr<ui::Button>& shipButton() const { return shipButton_; }

private:
    std::shared_ptr<PreviewExpressView> self();
    void addTapRecognizer();
    void removeRecognizers();
    // The couriers of the letter in column 0's chosen row (none when it is out of range).
    const std::vector<Courier>* chosenLetter() const;

    std::shared_ptr<ui::Label> expressLabel_;
    std::shared_ptr<ui::TextField> textField_;
    int leftRow_ = 0;
    int rightRow_ = 0;
    std::shared_ptr<ui::View> pickerView_;
    std::shared_ptr<ui::PickerView> picker_;
    std::map<std::string, std::vector<Courier>> pickData_;
    std::vector<std::string> pickLeftData_;
    std::weak_ptr<PreviewOrderHandler> orderView_;
    std::string expressValue_;

    std::shared_ptr<ui::Button> courierButton_;
    std::shared_ptr<ui::Button> shipButton_;
};
