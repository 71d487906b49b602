/*
 * Matches a tap whose count equals the required number exactly, so a double tap is no match for
 * the default of one.
 */
#pragma once

#include "Platform/UIKit/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = n; }
    bool matches(const Gesture& g) const override { return g.kind == Gesture::Kind::Tap && g.taps == taps_; }

private:
    int taps_ = 1;
};

}  // namespace ui
