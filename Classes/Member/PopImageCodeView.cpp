/*
 * Slides a white box with a code field and a picture up on the keyboard, and hands the typed code
 * to a delegate. create() builds the hidden backdrop and the box below the bottom edge; entering a
 * window focuses the field, and the keyboard notifications then move the box. Closing runs the
 * same way backwards: the field gives up focus, the hide notification slides the box down, and the
 * end of that animation removes the views. Confirming leaves the panel open, so that its owner
 * decides when to close it. Pictures are fetched off the main thread and put on a button that also
 * asks for the next one.
 */
#include "Classes/Member/PopImageCodeView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace MemberLook;

std::shared_ptr<PopImageCodeView> PopImageCodeView::create(ui::Rect frame,
                                                           const std::shared_ptr<ui::View>& superView) {
    auto panel = std::make_shared<PopImageCodeView>(frame);
    panel->setBackgroundColor(ui::Color::clear());
    // The handlers hold the panel weakly. A strong pointer would keep it alive for as long as it
    // is registered, and the destructor that unregisters it could not run.
    std::weak_ptr<PopImageCodeView> weak = panel;
    auto& centre = ns::NotificationCenter::defaultCenter();
    centre.addObserver(panel.get(), ui::Keyboard::kWillShowNotification, nullptr,
                       [weak](const ns::Notification& n) {
                           if (auto me = weak.lock()) me->keyboardWillShow(n);
                       });
    centre.addObserver(panel.get(), ui::Keyboard::kWillHideNotification, nullptr,
                       [weak](const ns::Notification& n) {
                           if (auto me = weak.lock()) me->keyboardWillHide(n);
                       });
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->tapGesture();
    });
    tap->setDelegate(panel);
    panel->addGestureRecognizer(tap);

    // The backdrop: a black layer at half strength that fades in with the keyboard.
    panel->blurView_ = ui::View::create(frame);
    // The fade runs on the container from 0 to 1, while the shade inside keeps its own 0.5.
    // Halfway through, the dimming is 0.5 * 0.5 = 0.25.
    panel->blurView_->setAlpha(0);
    panel->blurView_->setBackgroundColor(ui::Color::clear());
    auto shade = ui::ImageView::create({0, 0, frame.width(), frame.height()});
    shade->setBackgroundColor(ui::Color::blackColor());
    shade->setAlpha(0.5);
    panel->blurView_->addSubview(shade);
    // The backdrop is a sibling of the panel, not its child, so removing the panel does not take
    // it away; viewHidden() removes both.
    superView->addSubview(panel->blurView_);

    // This cannot move into the constructor: it calls self(), which needs the object to be owned
    // by a shared_ptr already.
    panel->initInputBoxView();
    return panel;
}

PopImageCodeView::~PopImageCodeView() {
    // Covers a panel that is dropped without the keyboard ever hiding, where viewHidden() has not
    // unregistered it.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<PopImageCodeView> PopImageCodeView::self() {
    return std::static_pointer_cast<PopImageCodeView>(shared_from_this());
}

void PopImageCodeView::initInputBoxView() {
    const double W = bounds().width(), H = bounds().height();
    // The top edge lies at the panel's bottom, so the box is out of sight until keyboardWillShow()
    // moves it up.
    inputBoxView_ = ui::View::create({0, H, W, kBoxHeight});
    inputBoxView_->setBackgroundColor(ui::Color::whiteColor());
    addSubview(inputBoxView_);

    auto textButton = [&](double x, const char* title, void (PopImageCodeView::*fn)()) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame({x, 10, 0, 0});
        button->setBackgroundColor(ui::Color::clear());
        button->setTitle(title);
        button->titleLabel()->setFont(ui::Font::systemFont(12));
        button->setTitleColor(PublicMethod::getColor("666666", 1));
        button->setTitleColor(PublicMethod::getColor("e1e1e1", 1), ui::ControlStateHighlighted);
        // The frame gave only an origin; the size comes from the title and its font, so both must
        // be set before this.
        button->sizeToFit();
        onTap(button, call(self(), fn));
        inputBoxView_->addSubview(button);
    };
    textButton(15, "取消", &PopImageCodeView::cancelBtn);
    textButton(W - 45, "确定", &PopImageCodeView::confirmBtn);

    auto prompt = ui::Label::create({0, 15, 200, 30});
    prompt->setFont(ui::Font::boldSystemFont(14));
    prompt->setTextColor(ui::Color::blackColor());
    prompt->setText("请输入右侧图形验证码");
    prompt->sizeToFit();
    // Centred only after sizeToFit(), because that changes the width; the vertical position is
    // kept as it was.
    prompt->setCenter({W / 2, prompt->center().y});
    inputBoxView_->addSubview(prompt);

    auto frame = ui::View::create({15, 45, W - 30, 40});
    frame->layer().cornerRadius = 3;
    frame->layer().borderWidth = 0.5;
    frame->layer().borderColor = PublicMethod::getColor("e1e1e1", 1);
    inputBoxView_->addSubview(frame);
    textField_ =
        makeField({10, 0, W - 50, 40}, "", ui::KeyboardType::Default, ui::ReturnKeyType::Default, false);
    textField_->setClearButtonMode(ui::TextFieldViewMode::Never);  // the picture button lies there
    frame->addSubview(textField_);
    imageCodeShwoBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // At W = 320 the frame is 290 wide: the field covers 10 to 280 and the button 220 to 280. The
    // button is added after the field so that it lies on top and gets the touches there.
    imageCodeShwoBtn_->setFrame({frame->bounds().width() - 70, 8, 60, 24});
    imageCodeShwoBtn_->setBackgroundColor(PublicMethod::getColor("e1e1e1", 1));
    onTap(imageCodeShwoBtn_, call(self(), &PopImageCodeView::imageCodeShwoBtn));
    frame->addSubview(imageCodeShwoBtn_);

    // Comes last because the answer is shown on imageCodeShwoBtn_, which must exist by then.
    startLoadingPicture();
}

// Runs on entering and on leaving a window. A field can take the focus only inside a window, which
// is why create() does not ask for it, and focused_ keeps a second entry from opening the keyboard
// again.
void PopImageCodeView::didMoveToWindow() {
    // The keyboard opens with the panel.
    if (window() && !focused_) {
        focused_ = true;
        textField_->becomeFirstResponder();
    }
}

void PopImageCodeView::startLoadingPicture() {
    // Copied here, so that the worker does not read the shared state from its own thread.
    const std::string appId = AppState::shared().myCilentFlag;
    ScreenWork::run(
        self(), [appId] { return getImageCodeWS(appId); },
        [](PopImageCodeView& me, const std::string& url) { me.refreshImageCode(url); });
}

std::string PopImageCodeView::getImageCodeWS(const std::string& appId) {
    auto reply = ServiceReply::call("sms.ws", "getImageCode", ns::Value(ns::Dictionary{{"appId", appId}}));
    // No reply, a refusal and a missing address all end as an empty string, which
    // refreshImageCode() takes as "no new picture".
    if (!reply || !ServiceReply::succeeded(*reply) || !(*reply)["imageURL"].isString()) return {};
    return std::string((*reply)["imageURL"].string());
}

void PopImageCodeView::refreshImageCode(const std::string& url) {
    // On an empty address the button keeps what it shows, and a tap on it tries again.
    if (!url.empty()) setPictureFromURL(imageCodeShwoBtn_, url);
}

void PopImageCodeView::imageCodeShwoBtn() {
    startLoadingPicture();
}

void PopImageCodeView::confirmBtn() {
    const std::string code = textField_->text();
    if (code.empty()) return toastCentre("请输入验证码!");
    // The panel stays open after this, so a refused code can be corrected. If the delegate is
    // gone, the press does nothing.
    if (auto delegate = delegate_.lock()) delegate->imageCodeViewConfirm(code);
}

void PopImageCodeView::cancelBtn() {
    // Giving up the focus is all that is needed: the keyboard's hide notification starts the
    // closing animation and the clean-up.
    textField_->resignFirstResponder();
}

void PopImageCodeView::tapGesture() {
    textField_->resignFirstResponder();
}

bool PopImageCodeView::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, ui::Point location) {
    // The tap counts only where the panel itself is hit. Over the box or its controls hitTest()
    // finds another view, so typing or pressing a button does not close the panel.
    return hitTest(location).get() == this;
}

void PopImageCodeView::keyboardWillShow(const ns::Notification& notification) {
    const double keyboard =
        ui::Keyboard::frameFromUserInfo(notification.userInfo, ui::Keyboard::kFrameEndKey).height();
    const ui::Rect box = inputBoxView_->frame();
    // Puts the box's bottom edge on the keyboard's top edge. With a panel 568 high and a keyboard
    // of 216, y = 568 - 216 - 100 = 252, and the box ends at 352. This assumes that the panel
    // reaches down to the bottom of the screen.
    const double y = bounds().height() - keyboard - kBoxHeight;
    auto me = self();
    // Starting from the current state lets the box turn round smoothly when a hide animation is
    // still running.
    ui::Keyboard::animateAlongside(notification.userInfo, ui::AnimationOptionBeginFromCurrentState,
                                   [me, box, y] {
                                       me->inputBoxView_->setFrame({box.x(), y, box.width(), box.height()});
                                       me->blurView_->setAlpha(1);
                                   });
}

void PopImageCodeView::keyboardWillHide(const ns::Notification& notification) {
    const ui::Rect box = inputBoxView_->frame();
    const double y = bounds().height();
    // The strong pointer keeps the panel alive until the completion has run viewHidden().
    auto me = self();
    ui::Keyboard::animateAlongside(
        notification.userInfo, ui::AnimationOptionBeginFromCurrentState,
        [me, box, y] {
            me->inputBoxView_->setFrame({box.x(), y, box.width(), box.height()});
            me->blurView_->setAlpha(0);
        },
        [me](bool) { me->viewHidden(); });
}

void PopImageCodeView::viewHidden() {
    // Unregistered before the views go, so that the keyboard of another field on the screen no
    // longer moves or closes this panel.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    blurView_->removeFromSuperview();
    removeFromSuperview();
}
