#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/NavigationController.h"

namespace ui {

class MessageComposeViewController;

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MessageComposeViewControllerDelegate {
public:
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewController(MessageComposeViewController& composer,
                                              MessageComposeResult result) = 0;
};

// The system's SMS composer: a navigation controller whose top screen edits the message. Nothing
// is sent; the person's answer (sent, failed, cancelled) is given by finish().
class MessageComposeViewController : public NavigationController {
public:
    static std::shared_ptr<MessageComposeViewController> create();

    // Whether the system has the composer at all, and whether the device can send text messages
    // (settings of the device, both on by default).
    static bool isAvailable();
    static void setAvailable(bool available);
    static bool canSendText();
    static void setCanSendText(bool can);

    const std::string& body() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }
    void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> d) {
        delegate_ = std::move(d);
    }
    std::shared_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const {
        return delegate_.lock();
    }

    // The person sends (or fails to send, or cancels) the message: the delegate hears the result.
    void finish(MessageComposeResult result);

private:
    std::string body_;
    std::vector<std::string> recipients_;
    std::weak_ptr<MessageComposeViewControllerDelegate> delegate_;
};

}  // namespace ui
