#pragma once

#include "Classes/Member/ProfileEditorView.h"
#include "Platform/UIKit/TextField.h"

// "修改密码": the old password and the new one twice, to member.ws updatePassword. Nothing of the
// passwords stays on the device.
class ChangePasswordView : public ProfileEditorView {
public:
    void viewDidLoad() override;
    void doneBtn() override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    const std::shared_ptr<ui::TextField>& textField1() const { return textField1_; }
    const std::shared_ptr<ui::TextField>& textField2() const { return textField2_; }
    const std::shared_ptr<ui::TextField>& textField3() const { return textField3_; }

private:
    void saved(const ns::Value& request) override;
    std::shared_ptr<ui::TextField> textField1_, textField2_, textField3_;
};
