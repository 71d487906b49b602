/*
 * Callbacks that tell a delegate about an alert view's buttons; the bodies are empty, so it
 * overrides what it needs.
 */
#pragma once

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView& alert, long index) {}
    virtual void willDismissWithButtonIndex(AlertView& alert, long index) {}
    virtual void didDismissWithButtonIndex(AlertView& alert, long index) {}
};

}  // namespace ui
