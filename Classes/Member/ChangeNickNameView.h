#pragma once

#include "Classes/Member/ProfileEditorView.h"
#include "Platform/UIKit/TextField.h"

// "修改昵称": the nickname that a sign-in reply asks for, set once, to member.ws updateNickName.
// After a change, or when the member leaves it for later, the sign-in screens close with it.
class ChangeNickNameView : public ProfileEditorView {
public:
    static constexpr size_t kMaxCharacters = 10;

    explicit ChangeNickNameView(ns::Value dict) : dict_(std::move(dict)) {}
    void viewDidLoad() override;
    void doneBtn() override;
    // Posts "LoginViewDismiss".
    void changeSuccessed();
    // Leaves the nickname for later: the sign-in screens close, the member stays signed in.
    void backBtn() override { changeSuccessed(); }

    const std::shared_ptr<ui::TextField>& textField1() const { return textField1_; }
    const ns::Value& dict() const { return dict_; }

private:
    void saved(const ns::Value& request) override;
    ns::Value dict_;
    std::shared_ptr<ui::TextField> textField1_;
};
