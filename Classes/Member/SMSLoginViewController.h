#pragma once

#include <memory>
#include <string>

#include "Classes/Member/SMSScreen.h"

// The sign-in screen of a built app's members when the app signs them in by SMS: phone number and
// password against sms.ws smsLogin. A member whose phone is not verified goes on to the
// verification screen. It closes its whole modal stack on "SMSLoginViewDismiss".
class SMSLoginViewController : public SMSScreen {
public:
    ~SMSLoginViewController() override;
    void viewDidLoad() override;

    // The close button: nothing is posted.
    void closeBtn();
    void registBtn();
    void forgetBtn();
    void loginBtn();
    bool checkInputText();
    void loginReply(const ns::Value& reply);
    void gotoVerifyPhoneView(const std::string& phone);
    void loginSuccess(const ns::Value& reply);
    void dismissSelf();

    std::shared_ptr<ui::TextField> textField1() const { return field(0); }
    std::shared_ptr<ui::TextField> textField2() const { return field(1); }

private:
    std::shared_ptr<SMSLoginViewController> self();
};
