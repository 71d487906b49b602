#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/SDK/TencentOAuth.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"

class LumoraAppDelegate;

// The platform user's sign-in screen, the root of the preview client's navigation stack. With a
// stored session it goes on to the app list at once; at every start it checks the client version.
class PreViewLoginView : public IOS7ViewController,
                         public ui::TextFieldDelegate,
                         public ui::AlertViewDelegate,
                         public TencentSessionDelegate {
public:
    // The client's own version number for the version check.
    static constexpr int kClientVersion = 7;
    // The preview client's QQ application id.
    static constexpr const char* kQQAppId = "1104882200";

    void viewDidLoad() override;

    void loginBtn(ui::Control& sender);
    // Worker: info.ws login with {userName, passWord}.
    // Worker: info.ws login; the accepted reply, or nothing after telling the member why.
    static std::optional<ns::Value> login(const ns::Value& request);
    void loginSucced(const ns::Value& reply);
    void loginFailed();
    void goToRootView(const ns::Value& session, bool animated);
    // The software.ws version reply: a newer client is offered.
    void versionArrived(const std::optional<ns::Value>& reply);
    void showAlertView(const std::shared_ptr<ui::AlertView>& alert);
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;

    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void tapGesture(ui::GestureRecognizer& recognizer);

    const ns::Value& versionDict() const { return versionDict_; }
    void setVersionDict(ns::Value dict) { versionDict_ = std::move(dict); }

    const std::shared_ptr<ui::TextField>& textField1() const { return textField1_; }
    const std::shared_ptr<ui::TextField>& textField2() const { return textField2_; }
    const std::shared_ptr<ui::Button>& loginButton() const { return loginButton_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<TencentOAuth>& tencentOAuth() const { return tencentOAuth_; }

    // The remembered sign-in: the name in the saved settings, the password in the credential store.
    // A record that still holds a password moves it to the store first.
    static void rememberSignIn(const std::string& userName, const std::string& password);
    static ns::Value rememberedSignIn();  // {userName, passWord} when there is one

private:
    std::shared_ptr<PreViewLoginView> self();
    void buildLayout();
    void removeGestures();
    void resignFields();

    std::shared_ptr<ui::TextField> textField1_;
    std::shared_ptr<ui::TextField> textField2_;
    std::shared_ptr<ui::Button> loginButton_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<TencentOAuth> tencentOAuth_;
    ns::Value versionDict_;
};
