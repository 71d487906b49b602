#pragma once

#include "Platform/UIKit/Geometry.h"

namespace ui {

// The phone's screen: 320 x 568 points at scale 2, with a 20-point status bar.
class Screen {
public:
    static const Screen& main();
    static constexpr double kStatusBarHeight = 20;

    Rect bounds() const { return {0, 0, 320, 568}; }
    double scale() const { return 2; }
    // The screen less the status bar while the application shows it.
    Rect applicationFrame() const;
};

}  // namespace ui
