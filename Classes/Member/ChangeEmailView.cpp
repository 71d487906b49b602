/*
 * Lets the member edit his e-mail address. viewDidLoad fills the field from the stored user
 * record, doneBtn checks the text and hands it to the inherited send, and saved copies the address
 * from the request into the session and leaves the screen.
 */
#include "Classes/Member/ChangeEmailView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Screen.h"

using namespace MemberLook;

void ChangeEmailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildFrame("修改邮箱", ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0), true, "完成", "");
    const double width = ui::Screen::main().bounds().width();
    const ui::Color line = PublicMethod::getColor("e1e1e1", 1);
    moveView_->addSubview(makeLine({0, 30, width, 44}, ui::Color::whiteColor()));
    moveView_->addSubview(makeLine({0, 30, width, 0.5}, line));
    // The lower hairline lies inside the white band: 30 + 44 - 0.5 = 73.5.
    moveView_->addSubview(makeLine({0, 73.5, width, 0.5}, line));
    auto label = ui::Label::create({5, 35, 30, 33});
    label->setFont(ui::Font::systemFont(14));
    label->setBackgroundColor(ui::Color::clear());
    label->setText("邮箱");
    moveView_->addSubview(label);
    textField1_ =
        makeField({75, 35, 280, 33}, "", ui::KeyboardType::EmailAddress, ui::ReturnKeyType::Done, false);
    textField1_->setDelegate(std::static_pointer_cast<ChangeEmailView>(shared_from_this()));
    const ns::Value record = ns::UserDefaults::standardUserDefaults().objectForKey("userInfoDefaults");
    // Without a stored address of string type the field stays empty.
    if (record["email"].isString()) textField1_->setText(std::string(record["email"].string()));
    moveView_->addSubview(textField1_);
    sView()->bringSubviewToFront(dicView_);
}

void ChangeEmailView::doneBtn() {
    // Trimmed first, so a field of blanks counts as empty.
    const std::string email = ns::trim(textField1_->text());
    if (email.empty()) return toastTop("内容为空，请重新输入！");
    if (!PublicMethod::validateEmail(email)) return toastTop("邮箱格式不对，请重新输入！");
    textField1_->resignFirstResponder();
    send({"updateEmail", "邮箱修改成功！", "邮箱修改失败！"}, request({{"email", email}}));
}

void ChangeEmailView::saved(const ns::Value& request) {
    // Read from the request and not from the field, so the session gets exactly what was sent.
    writeSession("email", std::string(request["email"].string()));
    backBtn();
}
