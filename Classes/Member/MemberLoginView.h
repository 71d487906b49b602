#pragma once

#include <memory>
#include <optional>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"

// The sign-in screen of a built app's members when the app has no SMS sign-in: phone number and
// password against member.ws login. It closes its whole modal stack on "LoginViewDismiss".
class MemberLoginView : public IOS7ViewController, public ui::TextFieldDelegate {
public:
    ~MemberLoginView() override;
    void viewDidLoad() override;

    void loginBtn();
    // The reply of member.ws login with {appId, phone, password}, on the main thread.
    void login(const std::optional<ns::Value>& reply);
    void checkNickNameRight(const ns::Value& reply);
    void loginSucced(const ns::Value& reply);
    void dismissSelf();
    void backBtn();
    void registerBtn();
    void getPswBtn();
    bool textFieldShouldReturn(ui::TextField& field) override;

    const std::shared_ptr<ui::TextField>& textField1() const { return textField1_; }
    const std::shared_ptr<ui::TextField>& textField2() const { return textField2_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

private:
    std::shared_ptr<MemberLoginView> self();

    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::TextField> textField1_;
    std::shared_ptr<ui::TextField> textField2_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    bool sending_ = false;
};
