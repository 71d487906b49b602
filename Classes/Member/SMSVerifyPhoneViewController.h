#pragma once

#include <memory>
#include <string>

#include "Classes/Member/SMSScreen.h"

// SMS phone verification: the number of a sign-in whose phone is not verified yet, confirmed with
// an SMS code against sms.ws confirmOldPhone; a verification signs the member in.
class SMSVerifyPhoneViewController : public SMSScreen {
public:
    static constexpr double kNoticeHeight = 44;

    // initWithVerifyPhone:
    explicit SMSVerifyPhoneViewController(std::string verifyPhone) : verifyPhone_(std::move(verifyPhone)) {}
    void viewDidLoad() override;

    void confirmBtn();
    bool checkInputText();
    void confirmReply(const ns::Value& reply);
    void confirmSuccess(const ns::Value& reply);

    const std::string& verifyPhone() const { return verifyPhone_; }
    std::shared_ptr<ui::TextField> textField1() const { return field(0); }
    std::shared_ptr<ui::TextField> textField2() const { return field(1); }

private:
    std::string verifyPhone_;
};
