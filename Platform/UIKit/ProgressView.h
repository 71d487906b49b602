/*
 * Declares a bar whose look comes from a fraction and two colours, which draw combines.
 */
#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

namespace ui {

enum class ProgressViewStyle { Default, Bar };

// A 2-point bar filled to its progress (0 to 1).
class ProgressView : public View {
public:
    static std::shared_ptr<ProgressView> create(ProgressViewStyle style = ProgressViewStyle::Default);
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);

    ProgressViewStyle style() const { return style_; }
    double progress() const { return progress_; }
    // The value takes effect at once, whether animated or not; values outside 0 to 1 are clamped.
    void setProgress(double p, bool animated = false);
    const Color& progressTintColor() const { return tint_; }
    void setProgressTintColor(const Color& c) { tint_ = c; }
    const Color& trackTintColor() const { return track_; }
    void setTrackTintColor(const Color& c) { track_ = c; }

    void draw(Canvas& canvas) override;

private:
    ProgressViewStyle style_;
    // Stays within 0 to 1, since setProgress is its one writer; draw relies on that to keep the
    // fill inside the track.
    double progress_ = 0;
    Color tint_ = Color::rgba(0, 122.0 / 255, 1);
    Color track_ = Color::white(0.72);
};

}  // namespace ui
