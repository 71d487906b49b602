/*
 * Replays a finished drag as a run of recognizer states: the translation is zero at Began and the
 * whole movement from Changed on.
 */
#include "Platform/UIKit/PanGestureRecognizer.h"

#include "Platform/UIKit/View.h"

namespace ui {

Point PanGestureRecognizer::translationInView(const View* view) const {
    if (!view) return translation_;
    // The window-space movement in the view's coordinates (its transforms, not its position).
    Point origin = view->convertPointFromView({0, 0}, nullptr);
    Point moved = view->convertPointFromView(translation_, nullptr);
    return {moved.x - origin.x, moved.y - origin.y};
}

void PanGestureRecognizer::recognize(const Gesture& g) {
    translation_ = {};
    setLocation(g.start);
    setState(GestureState::Began);
    translation_ = {g.end.x - g.start.x, g.end.y - g.start.y};
    setLocation(g.end);
    setState(GestureState::Changed);
    setState(GestureState::Ended);
    // The translation stays readable after the drag; the next recognize zeroes it before
    // announcing Began.
    setState(GestureState::Possible);
}

}  // namespace ui
