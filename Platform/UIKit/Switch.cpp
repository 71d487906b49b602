/*
 * Draws the switch and flips it when a tracked touch ends inside it.
 */
#include "Platform/UIKit/Switch.h"

namespace ui {

std::shared_ptr<Switch> Switch::create(Point origin) {
    return std::make_shared<Switch>(origin);
}

Switch::Switch(Point origin) : Control({origin.x, origin.y, 51, 31}) {}

void Switch::touchesEnded(Point p) {
    if (isTracking() && pointInside(p)) {
        // Flipped before the action is sent, so a handler already reads the new state.
        on_ = !on_;
        sendActionsForControlEvents(ControlEventValueChanged);
    }
    Control::touchesEnded(p);
}

void Switch::draw(Canvas& canvas) {
    Rect b = bounds();
    double r = b.height() / 2;
    canvas.fillRect(b, on_ ? onTint_ : Color::white(0.9), r);
    // At 51 x 31 the knob is 27 wide, at x = 22 when on and 2 when off.
    double knob = b.height() - 4;
    double x = on_ ? b.maxX() - knob - 2 : b.minX() + 2;
    canvas.fillEllipse({x, b.minY() + 2, knob, knob}, Color::whiteColor());
}

}  // namespace ui
