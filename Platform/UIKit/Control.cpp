/*
 * Turns raw touches into control events and calls the actions registered for them. The touch
 * methods keep tracking_ and inside_, set the highlight first and then send, so an action already
 * sees the new state. Each setter returns early when nothing changes, so stateDidChange runs only
 * for real changes.
 */
#include "Platform/UIKit/Control.h"

#include <algorithm>

namespace ui {

void Control::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    stateDidChange();
}

void Control::setSelected(bool s) {
    if (selected_ == s) return;
    selected_ = s;
    stateDidChange();
}

void Control::setHighlighted(bool h) {
    if (highlighted_ == h) return;
    highlighted_ = h;
    stateDidChange();
}

unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

// An empty action or an empty mask is not stored and gives 0. Real handles start at 1, so 0 never
// names a target.
int Control::addTarget(Action action, unsigned events) {
    if (!action || events == 0) return 0;
    targets_.push_back({nextHandle_, events, std::move(action)});
    return nextHandle_++;
}

void Control::removeTarget(int handle) {
    std::erase_if(targets_, [handle](const Target& t) { return t.handle == handle; });
}

// Takes the given events out of every mask and drops a target only when none are left. One
// registered for touch-down and touch-up-inside stays for touch-up-inside when touch-down is
// removed.
void Control::removeAllTargets(unsigned events) {
    for (auto& t : targets_) t.events &= ~events;
    std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

bool Control::hasActions(unsigned events) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [events](const Target& t) { return t.events & events; });
}

void Control::sendActionsForControlEvents(unsigned events) {
    auto self = shared_from_this();  // an action may release the control
    // The copy lets an action add or remove targets while the loop runs. Such changes count from
    // the next send, so a target removed midway is still called in this one.
    std::vector<Target> targets = targets_;
    for (auto& t : targets) {
        if (t.events & events) t.action(*this);
    }
}

void Control::touchesBegan(Point p) {
    tracking_ = true;
    inside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(Point p) {
    if (!tracking_) return;
    bool inside = pointInside(p);
    unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Crossing the edge adds a second bit to the same send. A finger leaving the control sends
    // drag-outside and drag-exit together, 0x08 | 0x20 = 0x28, and an action registered for both
    // runs once.
    if (inside != inside_) events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    inside_ = inside;
    setHighlighted(inside);
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(Point p) {
    if (!tracking_) return;
    // Cleared before the actions run, so isTracking() is already false in them, and a further end
    // or cancel for this touch does nothing.
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(pointInside(p) ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(Point p) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

}  // namespace ui
