#pragma once

#include <optional>
#include <string>

#include "Platform/UIKit/MessageComposeViewController.h"

// What the SMS composer's end shows: an alert for a sent or failed message, none for a cancelled one.
namespace MessageResult {

struct Alert {
    std::string title;
    std::string button;
};

std::optional<Alert> alertFor(ui::MessageComposeResult result);

}  // namespace MessageResult
