#pragma once

#include <memory>

#include "Classes/Member/SMSScreen.h"

// SMS password reset: phone number, new password and SMS code against sms.ws resetPassword.
class SMSResetPsdViewController : public SMSScreen {
public:
    void viewDidLoad() override;

    void confirmBtn();
    bool checkInputText();
    void resetReply(const ns::Value& reply);

    std::shared_ptr<ui::TextField> textField1() const { return field(0); }
    std::shared_ptr<ui::TextField> textField2() const { return field(1); }
    std::shared_ptr<ui::TextField> textField3() const { return field(2); }
};
