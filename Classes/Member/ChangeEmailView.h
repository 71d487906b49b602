/*
 * Declares an editor with a single text field, created in viewDidLoad; textField1() returns null
 * before that.
 */
#pragma once

#include "Classes/Member/ProfileEditorView.h"
#include "Platform/UIKit/TextField.h"

// "修改邮箱": the member's e-mail address, to member.ws updateEmail.
class ChangeEmailView : public ProfileEditorView {
public:
    void viewDidLoad() override;
    void doneBtn() override;
    const std::shared_ptr<ui::TextField>& textField1() const { return textField1_; }

private:
    void saved(const ns::Value& request) override;
    std::shared_ptr<ui::TextField> textField1_;
};
