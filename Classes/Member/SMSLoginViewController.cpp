/*
 * Signs a member in with phone number and password and leads on to registration, password reset or
 * phone verification. loginBtn() checks the input and submits it, and loginReply() decides by the
 * reply's phoneState between finishing and verifying. Finishing stores the reply, announces the
 * new member state and closes the screen. The same closing can be set off from another screen
 * through the "SMSLoginViewDismiss" notification, which the screen listens to until it is
 * destroyed.
 */
#include "Classes/Member/SMSLoginViewController.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/Member/SMSRegistViewController.h"
#include "Classes/Member/SMSResetPsdViewController.h"
#include "Classes/Member/SMSVerifyPhoneViewController.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

SMSLoginViewController::~SMSLoginViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<SMSLoginViewController> SMSLoginViewController::self() {
    return std::static_pointer_cast<SMSLoginViewController>(shared_from_this());
}

void SMSLoginViewController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    std::weak_ptr<SMSLoginViewController> weak = self();
    // Registered under this object's address, which the destructor uses to unregister. The weak
    // pointer keeps the registration from holding the screen alive.
    ns::NotificationCenter::defaultCenter().addObserver(this, "SMSLoginViewDismiss", nullptr,
                                                        [weak](const ns::Notification&) {
                                                            if (auto me = weak.lock()) me->dismissSelf();
                                                        });
    const double W = sView()->bounds().width();
    SMSFormCellInfo phone{"手机号", "", W - 90, false, true, false};
    // The password field is shorter to leave room for the forgotten-password button. At W = 320 it
    // is 160 wide and runs from 75 to 235, exactly where the button starts (W - 85). The phone
    // field runs on to 305.
    SMSFormCellInfo password{"密码", "", W - 160, true, false, true};
    // Must come before the rest, as the buttons below are put on topStrip() and into a row of
    // form().
    buildFrame("登录", "buy_btn_close.png", call(self(), &SMSLoginViewController::closeBtn),
               {phone, password});

    // "注册" on the right of the bar.
    auto regist = ui::Button::buttonWithType(ui::ButtonType::Custom);
    regist->setFrame({W - 50, 7, 50, 30});
    regist->setBackgroundColor(ui::Color::clear());
    regist->setTitle("注册");
    regist->setTitleColor(ui::Color::whiteColor());
    regist->setTitleColor(PublicMethod::getColor("e1e1e1", 1), ui::ControlStateHighlighted);
    regist->titleLabel()->setFont(ui::Font::systemFont(16));
    onTap(regist, call(self(), &SMSLoginViewController::registBtn));
    topStrip()->addSubview(regist);

    auto forget = ui::Button::buttonWithType(ui::ButtonType::Custom);
    forget->setFrame({W - 85, 7, 70, 30});
    forget->setBackgroundColor(ui::Color::clear());
    forget->setImage(ui::Image::imageNamed("btn_forget_psd"));
    forget->setImage(ui::Image::imageNamed("btn_forget_psd_h"), ui::ControlStateHighlighted);
    onTap(forget, call(self(), &SMSLoginViewController::forgetBtn));
    // Row 1 is the password row, so the button's coordinates count from that row, not from the
    // screen.
    form()->rowView(1)->addSubview(forget);

    addSubmitButton("立即登录", call(self(), &SMSLoginViewController::loginBtn));
}

void SMSLoginViewController::closeBtn() {
    resignFields();
    dismissViewController(true);
}

void SMSLoginViewController::registBtn() {
    // Without a navigation controller the press does nothing. A new screen is made for each press,
    // so no earlier input comes back.
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<SMSRegistViewController>(), true);
}

void SMSLoginViewController::forgetBtn() {
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<SMSResetPsdViewController>(), true);
}

bool SMSLoginViewController::checkInputText() {
    // The checks stop at the first failure: with a bad phone number the password is not looked at.
    return PublicMethod::checkInputText(textField1()->text(), PublicMethod::CheckPhone) &&
           PublicMethod::checkInputText(textField2()->text(), PublicMethod::CheckPassword);
}

void SMSLoginViewController::loginBtn() {
    if (!checkInputText()) return;
    resignFields();
    ns::Value request(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                     {"phone", textField1()->text()},
                                     {"password", textField2()->text()}});
    // The reply may come after the screen was closed; it is then dropped and nobody is signed in
    // by it.
    std::weak_ptr<SMSLoginViewController> weak =
        std::static_pointer_cast<SMSLoginViewController>(shared_from_this());
    submit("smsLogin", request, [weak](const ns::Value& reply) {
        if (auto me = weak.lock()) me->loginReply(reply);
    });
}

void SMSLoginViewController::loginReply(const ns::Value& reply) {
    // A refused call ends here with a toast, and the fields keep their text for another try.
    if (!ServiceReply::succeeded(reply)) return toastTop(ServiceReply::message(reply, "登陆失败！"));
    // A successful call does not yet mean a sign-in: state 2 completes it, state 1 asks for
    // verification, and other values count as a failure.
    switch (reply["phoneState"].intValue()) {
        case 2:
            toastTop(ServiceReply::message(reply, "登陆成功！"));
            return loginSuccess(reply);
        case 1:
            // Not signed in yet: the phone number must be verified first.
            toastTop("请先验证手机号码");
            // Passes on the number from the reply, not the text of the field. Nothing has been
            // saved at this point.
            return gotoVerifyPhoneView(reply["phone"].description());
        default:
            return toastTop("登陆失败！");
    }
}

void SMSLoginViewController::gotoVerifyPhoneView(const std::string& phone) {
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<SMSVerifyPhoneViewController>(phone), true);
}

void SMSLoginViewController::loginSuccess(const ns::Value& reply) {
    // Saved before dismissSelf() posts its notification, so that the listeners already find the
    // new member's data.
    PublicMethod::saveUserLoginInfo(reply);
    dismissSelf();
}

// Reached after a sign-in here and on "SMSLoginViewDismiss". Since registration posts
// "MemberInfoUpdate" itself before that, listeners can hear it twice for one registration and must
// bear the repeat.
void SMSLoginViewController::dismissSelf() {
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", this);
    dismissViewController(true);
}
