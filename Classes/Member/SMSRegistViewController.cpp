/*
 * Registers a new member from four fields and signs the member in with the same reply. rigistBtn()
 * checks the input and submits it; registReply() stops at a refusal, and otherwise registSuccess()
 * stores the reply, announces the change and closes both this screen and the sign-in screen. The
 * order of these last steps matters, because closing the sign-in screen may take this one with it.
 */
#include "Classes/Member/SMSRegistViewController.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

void SMSRegistViewController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<SMSRegistViewController>(shared_from_this());
    const double W = sView()->bounds().width();
    // The field widths leave room for the buttons added below. At W = 320 the password field ends
    // at 75 + 206 = 281 and the code field at 75 + 130 = 205.
    buildFrame("注册新用户", "buy_btn_back.png", call<SMSScreen>(me, &SMSScreen::backBtn),
               {{"手机号", "请输入您的手机号码", W - 90, false, true, false},
                {"昵称", "注册成功后不可修改", W - 90, false, false, false},
                {"密码", "6-14位数字或字母", W - 114, true, false, false},
                {"验证码", "", W - 190, false, false, true}});
    // The row numbers here count from 0 and follow the list above: 2 is the password, 3 the SMS
    // code. A new row in between would shift them, along with textField1() to textField4().
    addEyeButton(2);
    addCodeButton(3, SMSRequestSend::Registration);
    addSubmitButton("立即注册", call(me, &SMSRegistViewController::rigistBtn));
}

bool SMSRegistViewController::checkInputText() {
    // Checked from top to bottom, stopping at the first field that fails.
    return PublicMethod::checkInputText(textField1()->text(), PublicMethod::CheckPhone) &&
           PublicMethod::checkInputText(textField2()->text(), PublicMethod::CheckNickname) &&
           PublicMethod::checkInputText(textField3()->text(), PublicMethod::CheckPassword) &&
           PublicMethod::checkInputText(textField4()->text(), PublicMethod::CheckVerificationCode);
}

void SMSRegistViewController::rigistBtn() {
    if (!checkInputText()) return;
    resignFields();
    ns::Value request(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                     {"phone", textField1()->text()},
                                     {"nickName", textField2()->text()},
                                     {"password", textField3()->text()},
                                     {"smsCode", textField4()->text()}});
    // A reply that arrives after the screen has gone is ignored, so it does not store a session.
    std::weak_ptr<SMSRegistViewController> weak =
        std::static_pointer_cast<SMSRegistViewController>(shared_from_this());
    submit("smsRegist", request, [weak](const ns::Value& reply) {
        if (auto me = weak.lock()) me->registReply(reply);
    });
}

void SMSRegistViewController::registReply(const ns::Value& reply) {
    if (!ServiceReply::succeeded(reply)) return toastTop(ServiceReply::message(reply, "-注册失败-"));
    toastTop(ServiceReply::message(reply, "-注册成功-"));
    registSuccess(reply);
}

void SMSRegistViewController::registSuccess(const ns::Value& reply) {
    // Stored first, as the listeners of the notifications below may read the member's data at
    // once.
    PublicMethod::saveUserLoginInfo(reply);
    auto& centre = ns::NotificationCenter::defaultCenter();
    centre.post("MemberInfoUpdate", this);
    // Fetched before the dismissal is posted: afterwards this screen may have been taken out of
    // its navigation controller and would get null.
    auto navigation = navigationController();
    centre.post("SMSLoginViewDismiss", this);
    if (navigation) navigation->popViewController(true);
}
