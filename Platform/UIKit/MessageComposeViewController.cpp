/*
 * Builds a message composer with one plain screen whose Cancel button reports to the delegate.
 * finish only passes the result on and does not close the composer. Availability and the ability
 * to send text are process-wide flags, both true until set otherwise.
 */
#include "Platform/UIKit/MessageComposeViewController.h"

#include "Platform/UIKit/SystemText.h"

namespace ui {

namespace {
bool gAvailable = true;
bool gCanSendText = true;
}  // namespace

std::shared_ptr<MessageComposeViewController> MessageComposeViewController::create() {
    auto composer = std::make_shared<MessageComposeViewController>();
    composer->pushViewController(std::make_shared<ViewController>(), false);
    auto& item = composer->topViewController()->navigationItem();
    item.rightBarButtonItem = std::make_shared<BarButtonItem>();
    item.rightBarButtonItem->title = systemText(SystemText::Cancel);
    // The composer holds the screen that holds this button, so a strong capture would keep it
    // alive for good.
    std::weak_ptr<MessageComposeViewController> weak = composer;
    item.rightBarButtonItem->action = [weak](BarButtonItem&) {
        if (auto c = weak.lock()) c->finish(MessageComposeResult::Cancelled);
    };
    return composer;
}

bool MessageComposeViewController::isAvailable() {
    return gAvailable;
}
void MessageComposeViewController::setAvailable(bool available) {
    gAvailable = available;
}
bool MessageComposeViewController::canSendText() {
    return gCanSendText;
}
void MessageComposeViewController::setCanSendText(bool can) {
    gCanSendText = can;
}

void MessageComposeViewController::finish(MessageComposeResult result) {
    // Once the delegate is gone the result is dropped.
    if (auto d = delegate_.lock()) d->messageComposeViewController(*this, result);
}

}  // namespace ui
