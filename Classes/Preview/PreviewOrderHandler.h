#pragma once

#include <string>

// What the courier and cancel reason screens hand back to the order screen that opened them
// (the order detail screen implements it; the screens keep it as a weak link).
class PreviewOrderHandler {
public:
    virtual ~PreviewOrderHandler() = default;
    // The courier's value code and the tracking number as typed.
    virtual void shipOrder(const std::string& logId, const std::string& logNum) = 0;
    // The cancel reason, trimmed.
    virtual void cancelOrder(const std::string& reason) = 0;
};
