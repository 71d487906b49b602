/*
 * Decides whether a recogniser may take a gesture and runs its actions. shouldBegin filters by
 * enabled flag, view, kind and delegate; recognize then fires the actions and leaves the state at
 * Possible, ready for the next gesture. The stored location is in window coordinates and
 * locationInView converts it on demand.
 */
#include "Platform/UIKit/GestureRecognizer.h"

#include <cmath>

#include "Platform/UIKit/View.h"

namespace ui {

SwipeDirection Gesture::direction() const {
    double dx = end.x - start.x, dy = end.y - start.y;
    // Ties go to the horizontal axis: a move of (-30, 30) is left, and no movement at all is
    // right.
    if (std::abs(dx) >= std::abs(dy)) return dx >= 0 ? SwipeDirectionRight : SwipeDirectionLeft;
    return dy >= 0 ? SwipeDirectionDown : SwipeDirectionUp;
}

GestureRecognizer::GestureRecognizer(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
    if (action) actions_.push_back(std::move(action));
}

Point GestureRecognizer::locationInView(const View* view) const {
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}

bool GestureRecognizer::shouldBegin(const Gesture& gesture) {
    auto v = view();
    if (!enabled_ || !v || !matches(gesture)) return false;
    auto d = delegate();
    if (!d) return true;
    if (!d->gestureRecognizerShouldReceiveTouch(*this, v->convertPointFromView(gesture.start, nullptr)))
        return false;
    // Set before the last question, so the delegate can ask locationInView for the start point.
    location_ = gesture.start;
    return d->gestureRecognizerShouldBegin(*this);
}

bool GestureRecognizer::recognizesSimultaneouslyWith(GestureRecognizer& other) {
    auto mine = delegate();
    if (mine && mine->gestureRecognizerShouldRecognizeSimultaneously(*this, other)) return true;
    auto theirs = other.delegate();
    return theirs && theirs->gestureRecognizerShouldRecognizeSimultaneously(other, *this);
}

void GestureRecognizer::recognize(const Gesture& gesture) {
    location_ = gesture.end;
    setState(GestureState::Ended);
    state_ = GestureState::Possible;
}

void GestureRecognizer::setState(GestureState s) {
    state_ = s;
    if (s == GestureState::Failed || s == GestureState::Possible) return;
    // A copy, so an action that adds a target does not disturb the loop.
    auto actions = actions_;
    for (auto& a : actions) a(*this);
}

}  // namespace ui
