#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

namespace ui {

// A backdrop that shows what lies under it blurred (the renderer blurs the drawing beneath its
// bounds by blurRadius points), then its tint colour, then its own subviews.
class BlurView : public View {
public:
    static std::shared_ptr<BlurView> create(Rect frame = {}) { return std::make_shared<BlurView>(frame); }
    using View::View;

    double blurRadius() const { return blurRadius_; }
    void setBlurRadius(double r) { blurRadius_ = r; }
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& c) { tintColor_ = c; }

private:
    double blurRadius_ = 40;
    Color tintColor_ = Color::clear();
};

}  // namespace ui
