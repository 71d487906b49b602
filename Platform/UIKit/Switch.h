#pragma once

#include <memory>

#include "Platform/UIKit/Control.h"

namespace ui {

// An on/off switch, 51 x 31; a tap flips it and sends value-changed.
class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(Point origin = {});
    explicit Switch(Point origin = {});

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false) { on_ = on; }
    const Color& onTintColor() const { return onTint_; }
    void setOnTintColor(const Color& c) { onTint_ = c; }

    void touchesEnded(Point p) override;
    void draw(Canvas& canvas) override;

private:
    bool on_ = false;
    Color onTint_ = Color::rgba(76.0 / 255, 217.0 / 255, 100.0 / 255);
};

}  // namespace ui
