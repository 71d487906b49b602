/*
 * Lays out a four-field form, checks what was typed and hands it on without calling a service.
 * viewDidLoad puts the fields into moveView_ and subscribes to the keyboard notifications, whose
 * handlers slide that one view up and back down. registerBtn trims and validates the texts, packs
 * them into a MemberInfo and pushes a new MemberRegisterView2. rootVC_ is not used here for
 * navigation but handed to that screen, so it has to be set before the next button is pressed.
 */
#include "Classes/Member/MemberRegisterView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberRegisterView2.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

MemberRegisterView::~MemberRegisterView() {
    // Matches the addObserver calls in viewDidLoad, which register under this raw pointer: without
    // the removal the centre would keep entries for a dead object.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

// The object must already be owned by a shared_ptr, so this cannot be called from a constructor or
// the destructor.
std::shared_ptr<MemberRegisterView> MemberRegisterView::self() {
    return std::static_pointer_cast<MemberRegisterView>(shared_from_this());
}

void MemberRegisterView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    moveView_ = addFormFrame(s, "注册", "buy_btn_back.png", call(self(), &MemberRegisterView::backBtn),
                             "buy_btn_next.png", call(self(), &MemberRegisterView::registerBtn));
    moveView_->addSubview(makePanel({10, 15, 300, 176}));
    // The panel spans 15 to 191, four rows of 44. Each 2-point line straddles a row edge: the
    // first edge is 15 + 44 = 59, so its line starts at 58. Changing the row height means moving
    // lines, icons and fields together.
    for (double y : {58.0, 102.0, 146.0}) moveView_->addSubview(makeLine({10, y, 300, 2}, dividerColor()));
    const char* icons[] = {"icon_userCenter_phoneNum.png", "buy_pswitem.png", "buy_pswitem2.png",
                           "buy_emailitem.png"};
    for (int i = 0; i < 4; ++i) moveView_->addSubview(makePicture({22, 27.0 + 44 * i, 17, 20}, icons[i]));

    textField1_ = makeField({45, 20, 250, 33}, "输入手机号码（登录账号）",
                            ui::KeyboardType::NumbersAndPunctuation, ui::ReturnKeyType::Next, false);
    textField2_ =
        makeField({45, 65, 250, 33}, "设置密码", ui::KeyboardType::Default, ui::ReturnKeyType::Next, true);
    textField3_ =
        makeField({45, 109, 250, 33}, "确认密码", ui::KeyboardType::Default, ui::ReturnKeyType::Next, true);
    textField4_ = makeField({45, 153, 250, 33}, "输入邮箱(用于找回密码)", ui::KeyboardType::EmailAddress,
                            ui::ReturnKeyType::Done, false);
    for (const auto& field : {textField1_, textField2_, textField3_, textField4_}) {
        field->setDelegate(self());
        moveView_->addSubview(field);
    }
    dicView_ = addBusyIndicator(s);

    // The notification blocks hold weak pointers, so the subscription does not keep the screen
    // alive; lock() turns a late notification into a no-op.
    std::weak_ptr<MemberRegisterView> weak = self();
    auto& centre = ns::NotificationCenter::defaultCenter();
    centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto me = weak.lock()) me->keyboardWillShow(n);
    });
    centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto me = weak.lock()) me->keyboardWillHide(n);
    });
}

void MemberRegisterView::keyboardWillShow(const ns::Notification& notification) {
    for (const auto& field : {textField1_, textField2_, textField3_, textField4_}) {
        if (!field->isEditing()) continue;
        const double keyboard =
            ui::Keyboard::frameFromUserInfo(notification.userInfo, ui::Keyboard::kFrameEndKey).height();
        const ui::Rect f = field->frame();
        // The field's frame is relative to moveView_, which rests 44 below the top, so 54 is that
        // offset plus a 10-point gap. With a keyboard of 216, the e-mail field (153 + 33) needs
        // 456; in a content height of 416 the form's top goes to 416 - 456 + 44 = 4. The field
        // then ends at 190, 10 above the keyboard's edge at 200. When everything fits, nothing
        // moves.
        const double need = keyboard + f.y() + f.height() + 54;
        const ui::Rect content = sView()->bounds();
        if (need > content.height())
            viewAnimation(moveView_, {0, content.height() - need + 44, content.width(), content.height()});
        return;
    }
}

void MemberRegisterView::keyboardWillHide(const ns::Notification&) {
    const ui::Rect content = sView()->bounds();
    viewAnimation(moveView_, {0, 44, content.width(), content.height()});
}

void MemberRegisterView::viewAnimation(const std::shared_ptr<ui::View>& view, ui::Rect frame) {
    ui::View::animate(0.25, 0, ui::AnimationOptionCurveEaseInOut, [view, frame] { view->setFrame(frame); });
}

void MemberRegisterView::registerBtn() {
    const std::string phone = ns::trim(textField1_->text()), password = ns::trim(textField2_->text()),
                      again = ns::trim(textField3_->text()), email = ns::trim(textField4_->text());
    // The first failed check ends the method with its own message, leaving the focus and the
    // screen as they are. Emptiness is tested before the format so that a blank phone number gets
    // the more exact message; a blank e-mail has no test of its own and goes straight to
    // validateEmail.
    if (phone.empty()) return toastCentre("手机号码为空，请重新输入！");
    if (!PublicMethod::validateTelephone(phone)) return toastTop("手机号码格式不对，请重新输入！");
    if (password.empty()) return toastTop("密码为空，请重新输入！");
    if (password != again) return toastTop("两次输入的密码不同，请重新输入！");
    if (!PublicMethod::validateEmail(email)) return toastTop("邮箱格式不对，请重新输入！");
    for (const auto& field : {textField1_, textField2_, textField3_, textField4_})
        field->resignFirstResponder();
    // The checked texts are the ones sent: sign-in sends the trimmed password too.
    MemberInfo info;
    info.phone = phone;
    info.password = password;
    info.email = email;
    // The new screen gets its own copy of the info, so later edits in these fields do not reach
    // it; pressing next again builds another one.
    auto second = std::make_shared<MemberRegisterView2>(info);
    second->setRootVC(rootVC_);
    if (auto navigation = navigationController()) navigation->pushViewController(second, true);
}

void MemberRegisterView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Fields are told apart by address, which makes the return key walk down the form in order; on the
// last field it gives up the focus and so closes the keyboard.
bool MemberRegisterView::textFieldShouldReturn(ui::TextField& field) {
    if (&field == textField1_.get())
        textField2_->becomeFirstResponder();
    else if (&field == textField2_.get())
        textField3_->becomeFirstResponder();
    else if (&field == textField3_.get())
        textField4_->becomeFirstResponder();
    else
        field.resignFirstResponder();
    return true;
}
