/*
 * Confirms a phone number given in advance with an SMS code. viewDidLoad puts a notice strip
 * between the top bar and the form, and locks the phone field on that number. confirmBtn checks
 * the fields and sends them to confirmOldPhone through submit(). confirmReply then either keeps
 * the form open or passes the reply on to confirmSuccess, which stores the login and announces it.
 */
#include "Classes/Member/SMSVerifyPhoneViewController.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Label.h"

using namespace MemberLook;

void SMSVerifyPhoneViewController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<SMSVerifyPhoneViewController>(shared_from_this());
    const double W = sView()->bounds().width();
    // The form starts at 79 + 44 = 123 points. The notice covers 44 to 88, so the 35-point gap
    // above the form is the same as on a screen without a notice (79 - 44).
    buildFrame("验证手机号码", "buy_btn_back.png", call<SMSScreen>(me, &SMSScreen::backBtn),
               {{"手机号", "", W - 90, false, true, false}, {"验证码", "", W - 190, false, false, true}},
               kFormTop + kNoticeHeight);

    auto notice = makeLine({0, 44, W, kNoticeHeight}, PublicMethod::getColor("f4f2db", 1));
    notice->addSubview(makePicture({10, (kNoticeHeight - 30) / 2, 30, 30}, "icon_22"));
    auto text = ui::Label::create();
    text->setBackgroundColor(ui::Color::clear());
    text->setFont(ui::Font::systemFont(14));
    text->setTextColor(PublicMethod::getColor("c77014", 1));
    text->setText("您的手机号码尚未通过认证,请立即认证!");
    // The size is settled before the centre, so the text stands in the middle of the strip
    // whatever its length.
    text->sizeToFit();
    text->setCenter({W / 2, kNoticeHeight / 2});
    notice->addSubview(text);
    notice->addSubview(makeLine({0, kNoticeHeight, W, 0.5}, PublicMethod::getColor("dedbb7", 1)));
    sView()->addSubview(notice);

    addCodeButton(1, SMSRequestSend::PhoneVerification);
    addSubmitButton("立即验证", call(me, &SMSVerifyPhoneViewController::confirmBtn));
    // The field exists only after buildFrame. Disabling it keeps verifyPhone_ as the number that
    // both the code request and the confirmation read from this field.
    textField1()->setText(verifyPhone_);
    textField1()->setEnabled(false);
}

// The phone is checked although it cannot be edited, since the number handed to the constructor is
// not checked there.
bool SMSVerifyPhoneViewController::checkInputText() {
    return PublicMethod::checkInputText(textField1()->text(), PublicMethod::CheckPhone) &&
           PublicMethod::checkInputText(textField2()->text(), PublicMethod::CheckVerificationCode);
}

void SMSVerifyPhoneViewController::confirmBtn() {
    if (!checkInputText()) return;
    resignFields();
    ns::Value request(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                     {"phone", textField1()->text()},
                                     {"smsCode", textField2()->text()}});
    std::weak_ptr<SMSVerifyPhoneViewController> weak =
        std::static_pointer_cast<SMSVerifyPhoneViewController>(shared_from_this());
    submit("confirmOldPhone", request, [weak](const ns::Value& reply) {
        if (auto me = weak.lock()) me->confirmReply(reply);
    });
}

void SMSVerifyPhoneViewController::confirmReply(const ns::Value& reply) {
    if (!ServiceReply::succeeded(reply)) return toastTop(ServiceReply::message(reply, "-验证失败-"));
    toastTop(ServiceReply::message(reply, "-验证成功-"));
    confirmSuccess(reply);
}

void SMSVerifyPhoneViewController::confirmSuccess(const ns::Value& reply) {
    // Saved before the notification goes out, so that an observer reacting to it can already read
    // the new login.
    PublicMethod::saveUserLoginInfo(reply);
    ns::NotificationCenter::defaultCenter().post("SMSLoginViewDismiss", this);
}
