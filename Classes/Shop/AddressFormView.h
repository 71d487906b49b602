#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/Shop/RegionPicker.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"

// What the add and detail screens of a delivery address share: the form that moves above the
// keyboard, the region picker, the default switch and the save with its checks. Only one save or
// delete runs at a time.
class AddressFormView : public IOS7ViewController,
                        public ui::TextFieldDelegate,
                        public ui::GestureRecognizerDelegate {
public:
    ~AddressFormView() override;
    void viewDidLoad() override;

    virtual void backBtn() = 0;
    void doneBtn();
    virtual void areaBtn();
    void defaultBtn();
    void tapGesture();
    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);
    // Closes the screen after a successful save or delete.
    virtual void changeSucced() = 0;

    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&,
                                                        ui::GestureRecognizer&) override {
        return true;
    }

    bool isDefault() const { return isDefault_; }
    const std::shared_ptr<ui::View>& moveView() const { return moveView_; }
    const std::shared_ptr<RegionPicker>& regionPicker() const { return picker_; }
    const std::shared_ptr<ui::TextField>& nameField() const { return nameField_; }
    const std::shared_ptr<ui::TextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<ui::TextField>& areaField() const { return areaField_; }
    const std::shared_ptr<ui::ImageView>& defaultView() const { return defaultView_; }
    const std::shared_ptr<ui::Label>& defaultLabel() const { return defaultLabel_; }
    const std::shared_ptr<ui::View>& panel() const { return panel_; }
    bool isRequestRunning() const { return requestRunning_; }

protected:
    struct Look {
        std::string title;
        std::string leftPicture;
        std::string rightTitle;
        std::string nameCaption;
        std::string defaultOnPicture, defaultOffPicture;
        int pickerBarStyle = 0;
    };
    virtual Look look() const = 0;
    // The street editor, the panel's lines, the default switch's place and what lies below it.
    virtual void buildLowerForm() = 0;
    virtual std::string streetText() const = 0;
    virtual void closeStreetKeyboard() = 0;
    // The editors that move the form up when the keyboard would cover them, in order.
    virtual std::vector<std::shared_ptr<ui::View>> movingEditors() const = 0;
    virtual bool regionMissing() const = 0;
    // The id sent ("0" for a new address), the postal code sent where the region database has none
    // for the area, and the texts of the outcome.
    virtual std::string recordId() const = 0;
    virtual std::string fallbackPostalCode() const = 0;
    virtual std::string successText() const = 0;
    virtual std::string failureText() const = 0;
    virtual void focusStreet() = 0;

    void addCaption(double y, const std::string& text, const ui::Color& colour);
    std::shared_ptr<ui::TextField> addField(double y, const std::string& placeholder,
                                            ui::KeyboardType keyboard, double fontSize);
    void addDefaultSwitch(double y);
    void showDefault();
    void closeKeyboards();
    void resetTapRecognizer(bool addFresh);
    void moveFormBack();
    // Runs a request on a worker when none runs; the outcome is toasted on the main thread and a
    // success closes the screen.
    void runRequest(const std::string& method, const ns::Value& request, const std::string& successText,
                    const std::string& failureText);

    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::View> panel_;
    std::shared_ptr<ui::TextField> nameField_, phoneField_, areaField_;
    std::shared_ptr<ui::Button> defaultButton_;
    std::shared_ptr<ui::ImageView> defaultView_;
    std::shared_ptr<ui::Label> defaultLabel_;
    std::shared_ptr<RegionPicker> picker_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
    bool isDefault_ = false;
    bool requestRunning_ = false;

private:
    std::shared_ptr<AddressFormView> self();
};
