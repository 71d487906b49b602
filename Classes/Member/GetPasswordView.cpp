/*
 * Builds the password recovery form and runs its one request. sendBtn checks the two fields and
 * sends them with the app id through ScreenWork; findPassword takes the reply, reports it in a
 * toast and closes the screen on success. sending_ and the busy indicator span the time between
 * the two: sendBtn switches them on, findPassword off.
 */
#include "Classes/Member/GetPasswordView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

// Needs a shared_ptr that already owns the screen, so it works from viewDidLoad on but not in a
// constructor.
std::shared_ptr<GetPasswordView> GetPasswordView::self() {
    return std::static_pointer_cast<GetPasswordView>(shared_from_this());
}

void GetPasswordView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    moveView_ = addFormFrame(s, "找回密码", "buy_btn_back.png", call(self(), &GetPasswordView::backBtn),
                             "buy_btn_send.png", call(self(), &GetPasswordView::sendBtn));
    moveView_->addSubview(makePanel({10, 15, 300, 88}));
    moveView_->addSubview(makeLine({10, 58, 300, 2}, dividerColor()));
    textField1_ = makeField({20, 20, 280, 33}, "注册时的手机号码", ui::KeyboardType::NumbersAndPunctuation,
                            ui::ReturnKeyType::Next, false);
    textField2_ = makeField({20, 65, 280, 33}, "输入邮箱地址", ui::KeyboardType::EmailAddress,
                            ui::ReturnKeyType::Done, false);
    for (const auto& field : {textField1_, textField2_}) {
        field->setDelegate(self());
        moveView_->addSubview(field);
    }
    auto note = ui::Label::create({0, 104, 320, 34});
    note->setBackgroundColor(ui::Color::clear());
    note->setFont(ui::Font::boldSystemFont(13));
    note->setTextAlignment(ui::TextAlignment::Center);
    note->setTextColor(ui::Color::grayColor());
    note->setText("该地址用于找回密码，请输入注册时填写的邮箱地址");
    moveView_->addSubview(note);

    dicView_ = addBusyIndicator(s);
}

// One request on its way at a time.
void GetPasswordView::sendBtn() {
    if (sending_) return;
    // Trimmed before the checks and the request, so blanks alone count as empty and stray spaces
    // around an address are not sent.
    const std::string phone = ns::trim(textField1_->text());
    const std::string email = ns::trim(textField2_->text());
    // The first failed check ends the method with its own message, before sending_ is set, so the
    // member can correct the field and tap again.
    if (phone.empty()) return toastTop("手机号码为空，请重新输入！");
    if (!PublicMethod::validateTelephone(phone)) return toastTop("手机号码格式不对，请重新输入！");
    if (email.empty()) return toastTop("邮箱地址为空，请重新输入！");
    if (!PublicMethod::validateEmail(email)) return toastTop("邮箱格式不对，请重新输入！");
    textField1_->resignFirstResponder();
    textField2_->resignFirstResponder();
    ns::Value request(
        ns::Dictionary{{"appId", AppState::shared().myCilentFlag}, {"phone", phone}, {"email", email}});
    sending_ = true;
    startBusy(dicView_);
    // The work lambda holds its own copy of the request and touches no field of the screen; only
    // the reply handler does.
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("member.ws", "findPassword", request); },
        [](GetPasswordView& me, const std::optional<ns::Value>& reply) { me.findPassword(reply); });
}

void GetPasswordView::findPassword(const std::optional<ns::Value>& reply) {
    // Cleared on every outcome, or a failed request would leave the send button without effect.
    sending_ = false;
    if (!reply) {
        toastTop(ServiceReply::kNetworkFailure);
    } else if (ServiceReply::succeeded(*reply)) {
        toastTop(ServiceReply::message(*reply, "邮件发送成功，请查收！"));
        backBtn();
    } else {
        toastTop(ServiceReply::message(*reply, "邮件发送失败！"));
    }
    dicView_->stopAnimating();
}

void GetPasswordView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Return moves from the phone field to the e-mail field, and from there only closes the keyboard;
// the form is not sent by it.
bool GetPasswordView::textFieldShouldReturn(ui::TextField& field) {
    if (&field == textField1_.get())
        textField2_->becomeFirstResponder();
    else
        field.resignFirstResponder();
    return true;
}
