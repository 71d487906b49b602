/*
 * Asks for a nickname and ends the sign-in flow. The field starts with the name from the
 * dictionary given to the constructor; doneBtn checks the text and sends it. saved then updates
 * the session and the app state, and a notification closes the screens.
 */
#include "Classes/Member/ChangeNickNameView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"

using namespace MemberLook;

void ChangeNickNameView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // The back button is the member's way out while the platform refuses his choice: he stays
    // signed in and chooses a nickname another time.
    buildFrame("修改昵称", ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0), true, "",
               "buy_btn_done.png");
    moveView_->addSubview(makePanel({10, 15, 300, 44}));
    textField1_ = makeField({22, 20, 280, 33}, "", ui::KeyboardType::Default, ui::ReturnKeyType::Done, false);
    textField1_->setDelegate(std::static_pointer_cast<ChangeNickNameView>(shared_from_this()));
    // The suggested name is optional: without a string there, the field starts empty.
    if (dict_["nickName"].isString()) textField1_->setText(std::string(dict_["nickName"].string()));
    moveView_->addSubview(textField1_);

    auto note = ui::Label::create({10, 60, 300, 44});
    note->setBackgroundColor(ui::Color::clear());
    note->setFont(ui::Font::boldSystemFont(13));
    note->setTextColor(ui::Color::grayColor());
    note->setTextAlignment(ui::TextAlignment::Center);
    note->setNumberOfLines(0);
    note->setText(
        "以英文字母或汉字开头，最长10个字符，一个汉字为一个字符。注：昵称不要带有政治敏感或色情信息");
    moveView_->addSubview(note);
    // Centres the 300 wide label: in a 320 wide view it starts at (320 - 300) / 2 = 10.
    auto warning = ui::Label::create({(moveView_->bounds().width() - 300) / 2, 100, 300, 44});
    warning->setBackgroundColor(ui::Color::clear());
    warning->setFont(ui::Font::boldSystemFont(16));
    warning->setTextColor(ui::Color::redColor());
    warning->setTextAlignment(ui::TextAlignment::Center);
    warning->setNumberOfLines(0);
    warning->setText("提示:昵称只能设置一次!");
    moveView_->addSubview(warning);
    sView()->bringSubviewToFront(dicView_);
}

void ChangeNickNameView::doneBtn() {
    const std::string nickName = ns::trim(textField1_->text());
    if (nickName.empty()) return toastTop("昵称为空，请重新输入！");
    // Counts UTF-16 units, not bytes: ten common Chinese characters are 30 bytes in UTF-8 but
    // count as 10 and pass, while an emoji outside the basic plane counts as 2.
    if (ns::utf16Length(nickName) > kMaxCharacters) return toastTop("昵称超长，请重新输入！");
    textField1_->resignFirstResponder();
    send({"updateNickName", "昵称修改成功！", "昵称修改失败！"}, request({{"nickName", nickName}}));
}

void ChangeNickNameView::saved(const ns::Value& request) {
    const std::string nickName(request["nickName"].string());
    writeSession("nickName", nickName);
    // The name is kept in two places, the session and the app state; both must change together.
    AppState::shared().userName = nickName;
    auto me = std::static_pointer_cast<ChangeNickNameView>(shared_from_this());
    // Posted to the main run loop so that saved can return before the screens are told to close;
    // the captured pointer keeps this view alive until then.
    ns::RunLoop::main().post([me] { me->changeSuccessed(); });
}

// Saving and the back button both end here, so observers cannot tell from the notification's name
// whether a nickname was set.
void ChangeNickNameView::changeSuccessed() {
    ns::NotificationCenter::defaultCenter().post("LoginViewDismiss", this);
}
