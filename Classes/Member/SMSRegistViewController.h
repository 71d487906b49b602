#pragma once

#include <memory>

#include "Classes/Member/SMSScreen.h"

// SMS registration: phone number, nickname, password and SMS code against sms.ws smsRegist; a
// registration signs the member in at once.
class SMSRegistViewController : public SMSScreen {
public:
    void viewDidLoad() override;

    void rigistBtn();
    bool checkInputText();
    void registReply(const ns::Value& reply);
    void registSuccess(const ns::Value& reply);

    std::shared_ptr<ui::TextField> textField1() const { return field(0); }
    std::shared_ptr<ui::TextField> textField2() const { return field(1); }
    std::shared_ptr<ui::TextField> textField3() const { return field(2); }
    std::shared_ptr<ui::TextField> textField4() const { return field(3); }
};
