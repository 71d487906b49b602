/*
 * Draws a still picture of a wheel whose size and colour follow from its style, and ties its
 * visibility to starting and stopping. The animating flag and hidesWhenStopped_ together decide
 * whether the view is hidden.
 */
#include "Platform/UIKit/ActivityIndicatorView.h"

#include <cmath>

namespace ui {

namespace {
double sideOf(ActivityIndicatorViewStyle s) {
    return s == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}
Color colorOf(ActivityIndicatorViewStyle s) {
    return s == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor();
}
}  // namespace

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorViewStyle style) {
    return std::make_shared<ActivityIndicatorView>(style);
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View({0, 0, sideOf(style), sideOf(style)}), style_(style), color_(colorOf(style)) {
    setUserInteractionEnabled(false);
    // A new wheel is stopped and hidesWhenStopped_ starts true, so it begins hidden.
    setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle s) {
    style_ = s;
    // Replaces a colour given earlier through setColor.
    color_ = colorOf(s);
    Rect f = frame();
    double side = sideOf(s);
    // Resizes around the centre: a 20 point wheel at (10, 10) is centred on (20, 20), so at 37
    // points it moves to (1.5, 1.5).
    setFrame({f.midX() - side / 2, f.midY() - side / 2, side, side});
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    // A running wheel stays visible; the new setting takes effect when it stops.
    if (!animating_) setHidden(h);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return {sideOf(style_), sideOf(style_)};
}

void ActivityIndicatorView::draw(Canvas& canvas) {
    Rect b = bounds();
    double r = std::min(b.width(), b.height()) / 2;
    Point c{b.midX(), b.midY()};
    // Twelve spokes fading around the wheel.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        Point from{c.x + std::cos(a) * r * 0.5, c.y + std::sin(a) * r * 0.5};
        Point to{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        // Opacity rises from a quarter of the colour's alpha at spoke 0 to all of it at spoke 11.
        canvas.drawLine(from, to, color_.withAlpha(color_.alpha * (0.25 + 0.75 * i / 11)), r * 0.2);
    }
}

}  // namespace ui
