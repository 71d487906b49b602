#pragma once

#include "Platform/UIKit/GestureRecognizer.h"

namespace ui {

// Began, Changed and Ended along a drag; the translation is the finger's movement so far.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    Point translationInView(const View* view) const;
    void setTranslation(Point t) { translation_ = t; }
    bool matches(const Gesture& g) const override { return g.kind == Gesture::Kind::Drag; }
    void recognize(const Gesture& g) override;

private:
    Point translation_;
};

}  // namespace ui
