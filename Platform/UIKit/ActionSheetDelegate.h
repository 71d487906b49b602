/*
 * Callbacks that tell a delegate about an action sheet's buttons; the bodies are empty, so it
 * overrides what it needs.
 */
#pragma once

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet& sheet, long index) {}
    virtual void willDismissWithButtonIndex(ActionSheet& sheet, long index) {}
    virtual void didDismissWithButtonIndex(ActionSheet& sheet, long index) {}
};

}  // namespace ui
