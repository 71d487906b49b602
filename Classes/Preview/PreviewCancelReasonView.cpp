/*
 * Takes a typed reason for cancelling an order and passes it to the order screen. That screen is
 * held weakly in orderView_ and has to be set by the opener before the send button is used.
 * doneBtn checks the text, hands it over and closes, while backBtn closes without touching the
 * order.
 */
#include "Classes/Preview/PreviewCancelReasonView.h"

#include "Classes/Preview/PreviewLook.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"

void PreviewCancelReasonView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    // Shared by the back button, the send button and the posted keyboard task, none of which may
    // keep the screen alive.
    std::weak_ptr<PreviewCancelReasonView> weak =
        std::static_pointer_cast<PreviewCancelReasonView>(shared_from_this());
    PreviewLook::addBackdrop(s);
    auto bar = PreviewLook::addTopBar(
        s, "取消理由",
        [weak] {
            if (auto me = weak.lock()) me->backBtn();
        },
        PreviewLook::kWideBarTitle);

    sendButton_ = ui::Button::buttonWithType();
    sendButton_->setFrame({260, 29, 50, 26});
    sendButton_->setBackgroundColor(ui::Color::clear());
    // Without the picture the button is still placed and still reacts to touches.
    if (auto send = ui::Image::imageNamed("buy_btn_send.png")) sendButton_->setImage(send);
    sendButton_->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->doneBtn();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(sendButton_);

    msgTextView_ = UIPlaceHolderTextView::create({10, 54, 300, 140});
    msgTextView_->setPlaceholder("最多可输入100个字");
    msgTextView_->setBackgroundColor(ui::Color::white(1, 0.8));
    msgTextView_->setFont(ui::Font::systemFont(16));
    msgTextView_->setTextColor(ui::Color::grayColor());
    msgTextView_->setTextAlignment(ui::TextAlignment::Left);
    msgTextView_->layer().cornerRadius = 4;
    msgTextView_->layer().masksToBounds = true;
    s->addSubview(msgTextView_);

    auto caption = ui::Label::create({15, 195, 290, 50});
    caption->setText("请输入取消订单的原因，如果不需要填写可直接返回");
    caption->setTextColor(ui::Color::whiteColor());
    caption->setFont(ui::Font::systemFont(14));
    caption->setTextAlignment(ui::TextAlignment::Left);
    caption->setNumberOfLines(2);
    caption->setBackgroundColor(ui::Color::clear());
    s->addSubview(caption);

    // The entry takes the keyboard as soon as the screen is on the window.
    ns::RunLoop::main().post([weak] {
        // The task may run after the screen has been closed, hence the lock.
        if (auto me = weak.lock()) me->msgTextView_->becomeFirstResponder();
    });
}

void PreviewCancelReasonView::doneBtn() {
    // Trimming comes before the test, so an entry of three spaces becomes empty and is refused
    // like no entry at all; the screen then stays open for another try.
    const std::string reason = ns::trim(msgTextView_->text());
    if (reason.empty()) {
        PreviewLook::toastTop("请输入取消订单的原因！");
        return;
    }
    // The locked pointer keeps the order screen alive for the length of the call. If that screen
    // is already gone, the cancel is skipped and this one still closes.
    if (auto order = orderView()) order->cancelOrder(reason);
    if (auto nav = navigationController()) nav->popViewController(true);
}

void PreviewCancelReasonView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}
