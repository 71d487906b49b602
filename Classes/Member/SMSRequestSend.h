#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Member/CountdownButton.h"
#include "Classes/Member/PopImageCodeView.h"
#include "Platform/Foundation/Value.h"

// Asks sms.ws for an SMS code for a phone number: checkPhoneState, a picture code when the
// platform wants one, then sendSMS with the request signature; a sent code starts the countdown.
class SMSRequestSend : public PopImageCodeViewDelegate, public std::enable_shared_from_this<SMSRequestSend> {
public:
    enum PhoneCheckType { Registration = 0, PasswordReset = 1, PhoneVerification = 2 };

    std::string phone;
    int phoneCheckType = Registration;
    std::shared_ptr<ui::View> sView;
    std::shared_ptr<CountdownButton> smsRequestBtn;

    void sendSMS();
    // Worker: sms.ws checkPhoneState; whether a picture code is wanted, none (after its message)
    // when the phone may not have a code.
    static std::optional<bool> checkPhoneStateWS(const ns::Value& request);
    void callSendSmsRequest();
    // The reply of sms.ws sendSMS, on the main thread.
    void sendSmsRequestWS(const std::optional<ns::Value>& reply);
    void refresUI();
    void popImageCodeView();
    void imageCodeViewConfirm(const std::string& code) override;

    // The sendSMS signature of the current phone number and the open app.
    std::string getVerifyCodeMD5() const;
    // MD5 (lower-case hex) of: phone characters 1-4, app id 5-8, phone 5-8, app id 1-4, the key,
    // phone 9-11; of a short text only the characters it has.
    static std::string verifyCode(const std::string& phone, const std::string& appId, const std::string& key);

    const std::shared_ptr<PopImageCodeView>& imageCodeView() const { return imageCodeView_; }

private:
    void startSending(ns::Value request);

    std::shared_ptr<PopImageCodeView> imageCodeView_;
};
