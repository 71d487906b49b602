/*
 * Builds the password reset form from the shared screen parts and sends what was typed to
 * resetPassword. A tap on the submit button runs the field checks, puts the keyboard away and
 * hands the request to submit(). The reply ends in resetReply(), which keeps the form open on a
 * failure and pops the screen on a success.
 */
#include "Classes/Member/SMSResetPsdViewController.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"

using namespace MemberLook;

void SMSResetPsdViewController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<SMSResetPsdViewController>(shared_from_this());
    const double W = sView()->bounds().width();
    // The frame comes first, since the add functions below need its width and form. Their row
    // numbers count from 0 in this list: 1 is the password, 2 the code.
    buildFrame("重置密码", "buy_btn_back.png", call<SMSScreen>(me, &SMSScreen::backBtn),
               {{"手机号", "请输入您的手机号码", W - 90, false, true, false},
                {"新密码", "6-14位数字或字母", W - 114, true, false, false},
                {"验证码", "", W - 190, false, false, true}});
    addEyeButton(1);
    addCodeButton(2, SMSRequestSend::PasswordReset);
    addSubmitButton("确定", call(me, &SMSResetPsdViewController::confirmBtn));
}

bool SMSResetPsdViewController::checkInputText() {
    return PublicMethod::checkInputText(textField1()->text(), PublicMethod::CheckPhone) &&
           PublicMethod::checkInputText(textField2()->text(), PublicMethod::CheckPassword) &&
           PublicMethod::checkInputText(textField3()->text(), PublicMethod::CheckVerificationCode);
}

void SMSResetPsdViewController::confirmBtn() {
    if (!checkInputText()) return;
    resignFields();
    ns::Value request(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                     {"phone", textField1()->text()},
                                     {"password", textField2()->text()},
                                     {"smsCode", textField3()->text()}});
    // The callback holds the screen weakly, so it does not keep it alive by itself; if the screen
    // is gone, the reply is dropped.
    std::weak_ptr<SMSResetPsdViewController> weak =
        std::static_pointer_cast<SMSResetPsdViewController>(shared_from_this());
    submit("resetPassword", request, [weak](const ns::Value& reply) {
        if (auto me = weak.lock()) me->resetReply(reply);
    });
}

void SMSResetPsdViewController::resetReply(const ns::Value& reply) {
    // A failure leaves the typed texts in place, and submit() has already cleared its progress
    // view, so the member can try again at once.
    if (!ServiceReply::succeeded(reply)) return toastTop(ServiceReply::message(reply, "-重置失败-"));
    toastTop(ServiceReply::message(reply, "成功！"));
    backBtn();
}
