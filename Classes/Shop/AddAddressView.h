/*
 * Adapts the shared address form to a record that does not exist yet. The base class asks these
 * overrides for the street text, the record id and the messages when it validates and saves.
 * streetField_ is created in buildLowerForm, so the street methods need a loaded view.
 */
#pragma once

#include "Classes/Shop/AddressFormView.h"

// The form in which the member adds a delivery address; presented modally, it closes itself after a
// successful save.
class AddAddressView : public AddressFormView {
public:
    void backBtn() override;
    void changeSucced() override;

    const std::shared_ptr<ui::TextField>& streetField() const { return streetField_; }

protected:
    Look look() const override;
    void buildLowerForm() override;
    std::string streetText() const override { return streetField_->text(); }
    void closeStreetKeyboard() override { streetField_->resignFirstResponder(); }
    std::vector<std::shared_ptr<ui::View>> movingEditors() const override {
        return {nameField_, phoneField_, streetField_};
    }
    // Nothing is chosen until the picker holds an area id.
    bool regionMissing() const override { return picker_->areaId().empty(); }
    std::string recordId() const override { return "0"; }
    // Sent when the region database has no postal code for the area.
    std::string fallbackPostalCode() const override { return "417000"; }
    std::string successText() const override { return "添加收货地址成功！"; }
    std::string failureText() const override { return "添加收货地址失败！"; }
    void focusStreet() override { streetField_->becomeFirstResponder(); }

private:
    std::shared_ptr<ui::TextField> streetField_;
};
