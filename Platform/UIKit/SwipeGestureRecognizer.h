/*
 * Matches a drag whose direction is among those held in a bit mask.
 */
#pragma once

#include "Platform/UIKit/GestureRecognizer.h"

namespace ui {

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    unsigned direction() const { return direction_; }
    void setDirection(unsigned d) { direction_ = d; }
    // The bitwise test lets one recognizer accept several directions; a mask of 0 matches nothing.
    bool matches(const Gesture& g) const override {
        return g.kind == Gesture::Kind::Drag && (direction_ & g.direction()) != 0;
    }

private:
    unsigned direction_ = SwipeDirectionRight;
};

}  // namespace ui
