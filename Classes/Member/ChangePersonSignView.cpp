/*
 * Edits the member's signature with a counter of the characters left. textViewDidChange keeps the
 * counter current while he types, doneBtn checks the limit again and sends the text, and saved
 * stores the sent signature in the session and goes back.
 */
#include "Classes/Member/ChangePersonSignView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Screen.h"

using namespace MemberLook;

void ChangePersonSignView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildFrame("修改签名", ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0), true, "保存", "");
    moveView_->setBackgroundColor(PublicMethod::getColor("f0efed", 1));
    const double width = ui::Screen::main().bounds().width();
    const ui::Color line = PublicMethod::getColor("e1e1e1", 1);
    moveView_->addSubview(makeLine({0, 30, width, 80}, ui::Color::whiteColor()));
    moveView_->addSubview(makeLine({0, 30, width, 0.5}, line));
    // The lower hairline lies inside the white band: 30 + 80 - 0.5 = 109.5.
    moveView_->addSubview(makeLine({0, 109.5, width, 0.5}, line));
    textView1_ = ui::TextView::create({15, 35, 280, 80});
    textView1_->setBackgroundColor(ui::Color::clear());
    textView1_->setFont(ui::Font::systemFont(14));
    textView1_->setKeyboardType(ui::KeyboardType::EmailAddress);
    textView1_->setReturnKeyType(ui::ReturnKeyType::Done);
    textView1_->setDelegate(std::static_pointer_cast<ChangePersonSignView>(shared_from_this()));
    const ns::Value record = ns::UserDefaults::standardUserDefaults().objectForKey("userInfoDefaults");
    // Without a stored signature of string type the view starts empty.
    if (record["signName"].isString()) textView1_->setText(std::string(record["signName"].string()));
    moveView_->addSubview(textView1_);
    wordNumLabel_ = ui::Label::create({280, 80, 25, 18});
    wordNumLabel_->setBackgroundColor(ui::Color::clear());
    wordNumLabel_->setFont(ui::Font::systemFont(13));
    wordNumLabel_->setText(std::to_string(kMaxCharacters));
    moveView_->addSubview(wordNumLabel_);
    sView()->bringSubviewToFront(dicView_);
}

void ChangePersonSignView::textViewDidChange(ui::TextView& view) {
    const size_t n = ns::utf16Length(view.text());
    // Returning here also guards the subtraction below: both values are unsigned, so a text over
    // the limit would wrap to a huge number. The text itself is not cut, and the label keeps its
    // last count; three units too many give "超出3字".
    if (n > kMaxCharacters) return toastTop("超出" + std::to_string(n - kMaxCharacters) + "字");
    wordNumLabel_->setText(std::to_string(kMaxCharacters - n));
    // The count can change its number of digits, so the label is fitted to the new text.
    wordNumLabel_->sizeToFit();
}

bool ChangePersonSignView::textViewShouldEndEditing(ui::TextView& view) {
    view.resignFirstResponder();
    return true;
}

void ChangePersonSignView::doneBtn() {
    // Taken as typed, without trimming: blanks and line breaks count towards the limit and are
    // sent.
    const std::string signName = textView1_->text();
    if (signName.empty()) return toastTop("内容为空，请重新输入！");
    // The counter's limit holds for what is sent, too.
    const size_t n = ns::utf16Length(signName);
    // Needed because textViewDidChange only warns, so an overlong text can still be in the view
    // when the button is pressed.
    if (n > kMaxCharacters) return toastTop("超出" + std::to_string(n - kMaxCharacters) + "字");
    textView1_->resignFirstResponder();
    send({"updateSignName", "签名修改成功！", "签名修改失败！"}, request({{"signName", signName}}));
}

void ChangePersonSignView::saved(const ns::Value& request) {
    // Uses the text from the request, so an edit made after sending does not reach the session.
    writeSession("signName", std::string(request["signName"].string()));
    backBtn();
}
