/*
 * Works out the area left to the application: 320 x 548 from y 20 with the status bar shown,
 * otherwise the whole screen.
 */
#include "Platform/UIKit/Screen.h"

#include "Platform/UIKit/Application.h"

namespace ui {

const Screen& Screen::main() {
    static const Screen screen;
    return screen;
}

Rect Screen::applicationFrame() const {
    Rect b = bounds();
    if (Application::shared().isStatusBarHidden()) return b;
    return {0, kStatusBarHeight, b.width(), b.height() - kStatusBarHeight};
}

}  // namespace ui
