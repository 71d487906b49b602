/*
 * Lays out the sign-in form, sends the phone number and password, and stores the session from the
 * reply. A tap runs loginBtn, a worker makes the call, and login receives the outcome. A
 * successful reply passes through checkNickNameRight, which either pushes the nickname editor or
 * goes on to loginSucced, where the screen closes. On both routes the session is saved before the
 * next screen change. The sending_ flag spans the time from request to reply.
 */
#include "Classes/Member/MemberLoginView.h"

#include "Classes/Member/GetPasswordView.h"
#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberRegisterView.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

// The observer is registered under this object's address, so it must be removed before that
// address can belong to something else.
MemberLoginView::~MemberLoginView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<MemberLoginView> MemberLoginView::self() {
    return std::static_pointer_cast<MemberLoginView>(shared_from_this());
}

void MemberLoginView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // The handler holds the screen weakly. A strong pointer in the notification centre would keep
    // the screen alive, and the destructor that removes the observer would not run.
    std::weak_ptr<MemberLoginView> weak = self();
    ns::NotificationCenter::defaultCenter().addObserver(this, "LoginViewDismiss", nullptr,
                                                        [weak](const ns::Notification&) {
                                                            if (auto me = weak.lock()) me->dismissSelf();
                                                        });
    const auto& s = sView();
    const ui::Rect b = s->bounds();
    s->setBackgroundColor(ui::Color::blackColor());
    // The form's coordinates are relative to this view, which starts under the 44-point bar: y 15
    // here is y 59 on the screen.
    moveView_ =
        makeLine({0, 44, b.width(), b.height()}, ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));
    s->addSubview(moveView_);

    TopBar top = addTopBar(s);
    addTitle(top, "登录", true, false);
    addBarButton(top, kBackButton, "buy_btn_close.png", call(self(), &MemberLoginView::backBtn));
    addBarButton(top, kRightButton, "buy_btn_ok.png", call(self(), &MemberLoginView::loginBtn));

    moveView_->addSubview(makePanel({10, 15, 300, 88}));
    // Splits the panel, which runs from 15 to 103, into two halves of 43 points around a 2-point
    // divider.
    moveView_->addSubview(makeLine({10, 58, 300, 2}, dividerColor()));
    moveView_->addSubview(makePicture({22, 27, 17, 20}, "buy_nameitem.png"));
    moveView_->addSubview(makePicture({22, 71, 17, 20}, "buy_pswitem.png"));
    for (auto [y, caption] : {std::pair{27.0, "账号"}, std::pair{71.0, "密码"}}) {
        auto label = ui::Label::create({42, y, 40, 20});
        label->setBackgroundColor(ui::Color::clear());
        label->setTextAlignment(ui::TextAlignment::Right);
        label->setTextColor(ui::Color::grayColor());
        label->setFont(ui::Font::boldSystemFont(15));
        label->setText(caption);
        moveView_->addSubview(label);
    }
    textField1_ = makeField({85, 21, 220, 33}, "为注册时的手机号码", ui::KeyboardType::NumbersAndPunctuation,
                            ui::ReturnKeyType::Next, false);
    textField1_->setDelegate(self());
    moveView_->addSubview(textField1_);
    textField2_ = makeField({85, 66, 220, 33}, "", ui::KeyboardType::Default, ui::ReturnKeyType::Done, true);
    textField2_->setDelegate(self());
    moveView_->addSubview(textField2_);

    auto link = [&](double x, const char* text, void (MemberLoginView::*fn)()) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame({x, 110, 100, 40});
        button->setBackgroundColor(ui::Color::clear());
        auto label = ui::Label::create({0, 0, 100, 40});
        label->setBackgroundColor(ui::Color::clear());
        label->setFont(ui::Font::boldSystemFont(16));
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setTextColor(PublicMethod::getColor("0DA6E7", 1));
        label->setText(text);
        // The label covers the whole button, so it must let touches through for the tap to reach
        // the button.
        label->setUserInteractionEnabled(false);
        button->addSubview(label);
        onTap(button, call(self(), fn));
        moveView_->addSubview(button);
    };
    link(0, "免费注册 >", &MemberLoginView::registerBtn);
    // 210 plus the width of 100 ends at 310, level with the panel's right edge.
    link(210, "找回密码 >", &MemberLoginView::getPswBtn);

    dicView_ = addBusyIndicator(s);
}

// One sign-in on its way at a time.
void MemberLoginView::loginBtn() {
    if (sending_) return;
    // Both values are trimmed, the password too, so one made only of spaces counts as empty and is
    // refused below.
    const std::string phone = ns::trim(textField1_->text());
    const std::string password = ns::trim(textField2_->text());
    if (phone.empty()) return toastTop("手机号码为空，请重新输入！");
    if (password.empty()) return toastTop("密码为空，请重新输入！");
    textField1_->resignFirstResponder();
    textField2_->resignFirstResponder();
    ns::Value request(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                     {"phone", phone},
                                     {"password", password}});
    // Set only after the checks have passed, so an empty field doesn't block the next tap; login
    // clears it when the outcome arrives.
    sending_ = true;
    startBusy(dicView_);
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("member.ws", "login", request); },
        [](MemberLoginView& me, const std::optional<ns::Value>& reply) { me.login(reply); });
}

// The flag is cleared first, so the member can try again after any failure. An empty optional
// means that no reply came, which is kept apart from a reply that refuses the sign-in.
void MemberLoginView::login(const std::optional<ns::Value>& reply) {
    sending_ = false;
    if (!reply)
        toastTop(ServiceReply::kNetworkFailure);
    else if (ServiceReply::succeeded(*reply))
        checkNickNameRight(*reply);
    else
        toastTop(ServiceReply::message(*reply, "登录失败！"));
    dicView_->stopAnimating();
}

// With nickNameRight set and an editor available, the session is saved and the editor pushed. This
// route neither posts "MemberInfoUpdate" nor closes the login, which stays beneath the editor and
// can still be closed by "LoginViewDismiss". If no editor can be opened, the sign-in completes as
// usual.
void MemberLoginView::checkNickNameRight(const ns::Value& reply) {
    if (reply["nickNameRight"].boolValue()) {
        if (auto editor = ScreenDirectory::open(screens::member::changeNickName, reply)) {
            PublicMethod::saveUserLoginInfo(reply);
            if (auto navigation = navigationController()) navigation->pushViewController(editor, true);
            return;
        }
    }
    loginSucced(reply);
}

// Saving comes before dismissSelf, so observers that read the session on "MemberInfoUpdate" find
// the new member. When saving fails the screen stays open.
void MemberLoginView::loginSucced(const ns::Value& reply) {
    dicView_->stopAnimating();
    // A reply without a member id signs nobody in.
    if (!PublicMethod::saveUserLoginInfo(reply)) return toastTop("登录失败！");
    toastTop("登陆成功!");
    dismissSelf();
}

void MemberLoginView::dismissSelf() {
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", this);
    dismissViewController(true);
}

// Leaves without posting "MemberInfoUpdate", since closing the form changes no session data.
void MemberLoginView::backBtn() {
    dismissViewController(true);
}

void MemberLoginView::registerBtn() {
    auto screen = std::make_shared<MemberRegisterView>();
    // Set before the push, so the registration screen has it by the time it appears.
    screen->setRootVC(self());
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void MemberLoginView::getPswBtn() {
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<GetPasswordView>(), true);
}

// Next in the phone field moves to the password; Done there only hides the keyboard and doesn't
// start the sign-in.
bool MemberLoginView::textFieldShouldReturn(ui::TextField& field) {
    if (&field == textField1_.get())
        textField2_->becomeFirstResponder();
    else
        field.resignFirstResponder();
    return true;
}
