#pragma once

#include <memory>
#include <optional>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"

// Password recovery by e-mail ("找回密码"): the registered phone number and e-mail address go to
// member.ws findPassword, which mails the member.
class GetPasswordView : public IOS7ViewController, public ui::TextFieldDelegate {
public:
    void viewDidLoad() override;

    void sendBtn();
    // The reply of member.ws findPassword with {appId, phone, email}, on the main thread.
    void findPassword(const std::optional<ns::Value>& reply);
    void backBtn();
    bool textFieldShouldReturn(ui::TextField& field) override;

    const std::shared_ptr<ui::TextField>& textField1() const { return textField1_; }
    const std::shared_ptr<ui::TextField>& textField2() const { return textField2_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

private:
    std::shared_ptr<GetPasswordView> self();

    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::TextField> textField1_;
    std::shared_ptr<ui::TextField> textField2_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    bool sending_ = false;
};
