/*
 * Changes the password from three secure fields. The return key leads through them in order,
 * doneBtn checks the old password, the new one and its repetition, then sends the first two, and
 * saved just leaves the screen.
 */
#include "Classes/Member/ChangePasswordView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Text.h"

using namespace MemberLook;

void ChangePasswordView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildFrame("修改密码", PublicMethod::getColor("f0efed", 1), true, "完成", "");
    const ui::Color line = PublicMethod::getColor("e2e2e2", 1);
    moveView_->addSubview(makePanel({0, 15, 320, 132}));
    moveView_->addSubview(makeLine({0, 15, 320, 0.5}, line));
    // The bottom edge of the panel: 15 + 132 - 0.5 = 146.5. The two dividers below split it into
    // three rows of about 44 points.
    moveView_->addSubview(makeLine({0, 146.5, 320, 0.5}, line));
    moveView_->addSubview(makeLine({15, 58, 290, 0.5}, line));
    moveView_->addSubview(makeLine({15, 102, 290, 0.5}, line));
    auto me = std::static_pointer_cast<ChangePasswordView>(shared_from_this());
    // Captures by reference, so it must not outlive viewDidLoad; it is used only for the three
    // fields.
    auto field = [&](double y, const char* placeholder, ui::ReturnKeyType key) {
        auto f = makeField({22, y, 280, 33}, placeholder, ui::KeyboardType::Default, key, true);
        f->setDelegate(me);
        moveView_->addSubview(f);
        return f;
    };
    textField1_ = field(20, "输入旧密码", ui::ReturnKeyType::Next);
    textField2_ = field(65, "设置新密码", ui::ReturnKeyType::Next);
    textField3_ = field(109, "确认新密码", ui::ReturnKeyType::Done);
    sView()->bringSubviewToFront(dicView_);
}

// All three fields share this delegate, so the sender is recognised by its address.
bool ChangePasswordView::textFieldShouldReturn(ui::TextField& field) {
    if (&field == textField1_.get())
        textField2_->becomeFirstResponder();
    else if (&field == textField2_.get())
        textField3_->becomeFirstResponder();
    else
        field.resignFirstResponder();
    return true;
}

void ChangePasswordView::doneBtn() {
    // All three are trimmed before the checks, so blanks around a password are neither compared
    // nor sent.
    const std::string oldPassword = ns::trim(textField1_->text());
    const std::string password = ns::trim(textField2_->text());
    const std::string confirmation = ns::trim(textField3_->text());
    if (oldPassword.empty()) return toastTop("原密码为空，请重新输入！");
    if (password.empty()) return toastTop("新密码为空，请重新输入！");
    // Comes after the check for empty text, since two empty entries would match.
    if (password != confirmation) return toastTop("两次输入的密码不同，请重新输入！");
    for (const auto& f : {textField1_, textField2_, textField3_}) f->resignFirstResponder();
    send({"updatePassword", "密码修改成功！", "密码修改失败！"},
         request({{"oldPassword", oldPassword}, {"password", password}}));
}

// The request holds both passwords; it is left unread and nothing is written to the session.
void ChangePasswordView::saved(const ns::Value&) {
    backBtn();
}
