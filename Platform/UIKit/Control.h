/*
 * Declares the base of views that act on touches: event and state bits, the list of targets and
 * the tracking state. Touch handlers send events, sending looks through the targets by mask, and
 * subclasses hook into state changes through stateDidChange. Since shared_from_this is used while
 * sending, a control must be owned by a shared pointer before it gets touches.
 */
#pragma once

#include <functional>
#include <vector>

#include "Platform/UIKit/View.h"

namespace ui {

// Each event is one bit, so events can be joined with | in a mask. The touch events at bits 0 to 8
// lie within 0x0FFF and the editing events at bits 16 to 19 within 0x000F0000; value-changed at
// bit 12 belongs to neither group.
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchDragEnter = 1u << 4,
    ControlEventTouchDragExit = 1u << 5,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllTouchEvents = 0x0FFFu,
    ControlEventAllEditingEvents = 0x000F0000u,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

// Bits that state() joins: a control both selected and disabled gives 2 | 4 = 6. Normal is the
// absence of all bits and cannot be tested with &.
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

// A view that tracks touches and sends actions for its events (target-action).
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;
    using View::View;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isSelected() const { return selected_; }
    void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    bool isTracking() const { return tracking_; }
    unsigned state() const;

    // Returns a handle for removeTarget.
    int addTarget(Action action, unsigned events);
    void removeTarget(int handle);
    void removeAllTargets(unsigned events = ControlEventAllEvents);
    bool hasActions(unsigned events) const;
    void sendActionsForControlEvents(unsigned events);

    // A disabled control refuses touches even where a plain view would take them.
    bool takesTouches() const override { return View::takesTouches() && enabled_; }
    void touchesBegan(Point p) override;
    void touchesMoved(Point p) override;
    void touchesEnded(Point p) override;
    void touchesCancelled(Point p) override;

protected:
    // Called after enabled, selected or highlighted change.
    virtual void stateDidChange() {}

private:
    struct Target {
        int handle;
        // A mask, so one target can serve several events under one handle.
        unsigned events;
        Action action;
    };
    std::vector<Target> targets_;
    // Only ever counts up, so the handle of a removed target is not given out again.
    int nextHandle_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    // Whether the finger was inside at the last touch; touchesMoved compares with it to find enter
    // and exit.
    bool inside_ = false;
};

}  // namespace ui
