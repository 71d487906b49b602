#pragma once

#include "Platform/UIKit/GestureRecognizer.h"

namespace ui {

// Began once the finger has stayed down the minimum duration, Ended when it lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double d) { minimum_ = d; }
    bool matches(const Gesture& g) const override {
        return g.kind == Gesture::Kind::LongPress && g.duration >= minimum_;
    }
    void recognize(const Gesture& g) override;

private:
    double minimum_ = 0.5;
};

}  // namespace ui
