/*
 * Declares a busy indicator that callers drive with startAnimating and stopAnimating. The style
 * sets both side and colour, while setColor changes the colour alone.
 */
#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// The spinning wheel: 37 points large, 20 otherwise. Hidden while stopped unless told not to be.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> create(ActivityIndicatorViewStyle style);
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);

    ActivityIndicatorViewStyle style() const { return style_; }
    // Call this before setColor when both are wanted, because a style brings its own colour.
    void setStyle(ActivityIndicatorViewStyle s);
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    // Acts at once on a stopped wheel: true hides it, false shows it.
    void setHidesWhenStopped(bool h);

    Size sizeThatFits(Size size) const override;
    void draw(Canvas& canvas) override;

private:
    ActivityIndicatorViewStyle style_;
    Color color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

}  // namespace ui
