/*
 * Adapts the shared address form to a record that already exists, and adds its deletion. The same
 * record feeds the fields, the id sent when saving and the id sent when deleting. textView_ and
 * deleteButton_ are created while the view loads, so the street methods must not be called
 * earlier.
 */
#pragma once

#include "Classes/Shop/AddressFormView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/TextViewDelegate.h"

// One delivery address of the member in the address form, filled in: "完成" saves the changes,
// "删除收货地址" deletes it after a question; either success goes back to the list.
class AddressDetailView : public AddressFormView, public ui::TextViewDelegate, public ui::AlertViewDelegate {
public:
    // Call before the view loads; the fields are not filled again when the record changes later.
    void setAddressDict(ns::Value record) { addressDict_ = std::move(record); }
    const ns::Value& addressDict() const { return addressDict_; }

    void viewDidLoad() override;
    void backBtn() override;
    void changeSucced() override;
    void areaBtn() override;
    void deleteBtn();
    void deleteContact();

    bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                 const std::string& replacement) override;
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;

    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::Button>& deleteButton() const { return deleteButton_; }

protected:
    Look look() const override;
    void buildLowerForm() override;
    std::string streetText() const override { return textView_->text(); }
    void closeStreetKeyboard() override { textView_->resignFirstResponder(); }
    // The street box is left out, so the form does not shift when the keyboard opens for it.
    std::vector<std::shared_ptr<ui::View>> movingEditors() const override {
        return {nameField_, phoneField_};
    }
    bool regionMissing() const override;
    std::string recordId() const override;
    // Used only when the region database returns no postal code for the area.
    std::string fallbackPostalCode() const override { return "518000"; }
    std::string successText() const override { return "修改收货地址成功！"; }
    std::string failureText() const override { return "修改收货地址失败！"; }
    void focusStreet() override { textView_->becomeFirstResponder(); }

private:
    ns::Value addressDict_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::Button> deleteButton_;
    // Set by the first areaBtn call, so the record's area is preselected once per screen.
    bool preselected_ = false;
};
