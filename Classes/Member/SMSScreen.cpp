/*
 * Lays out the frame of an SMS account screen and runs its two kinds of request, the one for an
 * SMS code and the one that submits the form. buildFrame has to run before the add functions,
 * because they read winWidth_ and place their views in or below form_. A tap on the code button
 * fills requestSend_ and starts it. A submission goes through submit(), where progress_ is both
 * the visible wait and the mark that a call is under way.
 */
#include "Classes/Member/SMSScreen.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

void SMSScreen::buildFrame(const std::string& title, const std::string& leftPicture,
                           std::function<void()> leftAction, const std::vector<SMSFormCellInfo>& rows,
                           double formTop) {
    const auto& s = sView();
    winWidth_ = s->bounds().width();
    s->setBackgroundColor(PublicMethod::getColor("f0efed", 1));
    TopBar top = addTopBar(s);
    addTitle(top, title, false, true);
    addBarButton(top, kBackButton, leftPicture, std::move(leftAction));
    topStrip_ = top.strip;

    // The form is exactly as high as its rows, and addSubmitButton takes its position from this
    // frame's lower edge, so a screen with more rows gets a lower button without further changes.
    form_ = SMSFormView::create(
        {0, formTop, winWidth_, SMSFormView::kRowHeight * static_cast<double>(rows.size())}, rows);
    form_->setBackgroundColor(ui::Color::whiteColor());
    s->addSubview(form_);
}

void SMSScreen::addSubmitButton(const std::string& title, std::function<void()> action) {
    submitButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    submitButton_->setFrame({0, form_->frame().maxY() + 35, winWidth_, 44});
    submitButton_->setTitle(title);
    submitButton_->setTitleColor(ui::Color::whiteColor());
    submitButton_->titleLabel()->setFont(ui::Font::systemFont(16));
    const std::string& colour = AppState::shared().mcNavBgColor;
    submitButton_->setBackgroundImage(PublicMethod::imageWithColor(PublicMethod::getColor(colour, 1.0)));
    submitButton_->setBackgroundImage(PublicMethod::imageWithColor(PublicMethod::getColor(colour, 0.9)),
                                      ui::ControlStateHighlighted);
    onTap(submitButton_, std::move(action));
    sView()->addSubview(submitButton_);
}

void SMSScreen::addCodeButton(int row, SMSRequestSend::PhoneCheckType checkType) {
    checkType_ = checkType;
    codeButton_ = CountdownButton::create();
    // The button ends 15 points from the right edge (115 - 100) and is centred in the row's
    // height: on a 320-point screen it spans x 205 to 305. The eye button keeps the same margin
    // (39 - 24).
    codeButton_->setFrame({winWidth_ - 115, (SMSFormView::kRowHeight - 30) / 2, 100, 30});
    codeButton_->setTitle("获取验证码");
    codeButton_->setTitleColor(ui::Color::whiteColor());
    codeButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateDisabled);
    codeButton_->titleLabel()->setFont(ui::Font::systemFont(14));
    codeButton_->setBackgroundImage(ui::Image::imageNamed("btn_bg"));
    codeButton_->setBackgroundImage(ui::Image::imageNamed("btn_bg_n"), ui::ControlStateHighlighted);
    onTap(codeButton_,
          call(std::static_pointer_cast<SMSScreen>(shared_from_this()), &SMSScreen::smsRequestBtn));
    form_->rowView(row)->addSubview(codeButton_);
    codeButton_->checkCountdown();
}

void SMSScreen::addEyeButton(int row) {
    // Remembered for showPsdBtn, which has no other way to know which field to switch.
    passwordRow_ = row;
    eyeButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    eyeButton_->setFrame({winWidth_ - 39, (SMSFormView::kRowHeight - 24) / 2, 24, 24});
    eyeButton_->setImage(ui::Image::imageNamed("icon_eye"));
    eyeButton_->setImage(ui::Image::imageNamed("icon_eye_active"), ui::ControlStateHighlighted);
    eyeButton_->setImage(ui::Image::imageNamed("icon_eye_active"), ui::ControlStateSelected);
    onTap(eyeButton_, call(std::static_pointer_cast<SMSScreen>(shared_from_this()), &SMSScreen::showPsdBtn));
    form_->rowView(row)->addSubview(eyeButton_);
}

void SMSScreen::showPsdBtn() {
    // The button's selected state is the only record of whether the password is in clear. It is
    // flipped first and the field then follows it, so the two cannot drift apart.
    eyeButton_->setSelected(!eyeButton_->isSelected());
    field(passwordRow_)->setSecureTextEntry(!eyeButton_->isSelected());
}

void SMSScreen::smsRequestBtn() {
    // Row 0 has to be the phone number on a screen with a code button, whatever row the button
    // itself sits in.
    const std::string phone = field(0)->text();
    if (!PublicMethod::checkInputText(phone, PublicMethod::CheckPhone)) return;
    // Made at the first tap with an accepted number and kept for later ones. sendSMS takes no
    // arguments, so phone, type, view and button are all set anew before it is called.
    if (!requestSend_) requestSend_ = std::make_shared<SMSRequestSend>();
    requestSend_->phone = phone;
    requestSend_->phoneCheckType = checkType_;
    requestSend_->sView = sView();
    requestSend_->smsRequestBtn = codeButton_;
    requestSend_->sendSMS();
}

void SMSScreen::resignFields() {
    // The loop has no row count: it ends at the first row for which the form returns no field.
    for (int row = 0; auto field = form_->field(row); ++row) field->resignFirstResponder();
}

void SMSScreen::backBtn() {
    resignFields();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SMSScreen::submit(const std::string& method, const ns::Value& request,
                       std::function<void(const ns::Value& reply)> replied) {
    if (progress_) return;  // one submission on its way at a time
    progress_ = ui::ProgressHUD::showIn(view(), kWaitText);
    // The work copies method and request, because the caller's references may be gone by the time
    // the worker uses them.
    ScreenWork::run(
        std::static_pointer_cast<SMSScreen>(shared_from_this()),
        [method, request] { return ServiceReply::call("sms.ws", method, request); },
        [replied = std::move(replied)](SMSScreen& me, const std::optional<ns::Value>& reply) {
            // progress_ is cleared before the reply is looked at. Otherwise a network failure
            // would leave it set and block later submissions, and a reply handler could not submit
            // again.
            me.progress_->hide();
            me.progress_.reset();
            if (!reply) return toastTop(ServiceReply::kNetworkFailure);
            replied(*reply);
        });
}
