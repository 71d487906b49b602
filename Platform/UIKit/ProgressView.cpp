/*
 * Draws progress as a tinted part over a full-width track; at 0.25 the default 150-point bar fills
 * 37.5 points.
 */
#include "Platform/UIKit/ProgressView.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<ProgressView> ProgressView::create(ProgressViewStyle style) {
    return std::make_shared<ProgressView>(style);
}

ProgressView::ProgressView(ProgressViewStyle style) : View({0, 0, 150, 2}), style_(style) {}

void ProgressView::setProgress(double p, bool) {
    // NaN is handled first because std::clamp would pass it through and spoil the fill width.
    progress_ = std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0);
}

void ProgressView::draw(Canvas& canvas) {
    Rect b = bounds();
    canvas.fillRect(b, track_);
    canvas.fillRect({b.x(), b.y(), b.width() * progress_, b.height()}, tint_);
}

}  // namespace ui
