#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/DelegatedAlert.h"

namespace ui {

// A titled message with buttons: the cancel button is number 0, the others follow in order.
// Shown alerts are recorded on the application.
class AlertView : public DelegatedAlert<AlertView, AlertViewDelegate> {
public:
    static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::string cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles = {});
    AlertView();

    const std::string& message() const { return message_; }
    void setMessage(std::string m) { message_ = std::move(m); }
    long firstOtherButtonIndex() const;

    void show();

    std::string alertMessage() const override { return message_; }

private:
    std::string message_;
};

}  // namespace ui
