#pragma once

#include <memory>

#include "Classes/Preview/PreviewOrderHandler.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/UIKit/Button.h"

// "取消理由": the reason for cancelling an order. The send button hands the trimmed reason to the
// order screen that opened it and closes; a blank reason is refused; going back sends nothing.
class PreviewCancelReasonView : public IOS7ViewController {
public:
    void setOrderView(std::weak_ptr<PreviewOrderHandler> v) { orderView_ = std::move(v); }
    std::shared_ptr<PreviewOrderHandler> orderView() const { return orderView_.lock(); }

    void viewDidLoad() override;
    void doneBtn();
    void backBtn();

    const std::shared_ptr<UIPlaceHolderTextView>& msgTextView() const { return msgTextView_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }

private:
    std::shared_ptr<UIPlaceHolderTextView> msgTextView_;
    std::weak_ptr<PreviewOrderHandler> orderView_;
    std::shared_ptr<ui::Button> sendButton_;
};
