#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/View.h"

namespace ui {

class Window;

// Puts a person's input into a window (the key window by default): taps, swipes, long presses,
// typing and alert choices, as tests and scripts drive the client. Every operation answers false
// when nothing took the input.
class EventInjector {
public:
    explicit EventInjector(std::shared_ptr<Window> window = nullptr);

    // A tap at a point of the window: the hit view gets its touches, the recognisers of it and its
    // ancestors see the tap, and a control under the finger sends touch-up-inside.
    bool tap(Point windowPoint, int taps = 1);
    // A tap in the middle of a view, which must be the one (or inside the one) the tap hits.
    bool tapView(const std::shared_ptr<View>& view);
    // A tap on the front-most visible view showing exactly this text (a label, a button's title, a
    // text field), or on the visible alert's button of that title.
    bool tapText(const std::string& text);
    // The front-most visible view on screen showing exactly this text, within `within` when given.
    std::shared_ptr<View> findText(const std::string& text,
                                   const std::shared_ptr<View>& within = nullptr) const;

    // A drag from one point to another: swipe and pan recognisers under the start point take it;
    // otherwise the nearest scroll view under it scrolls.
    bool swipe(Point from, Point to);
    bool swipe(SwipeDirection direction, Point from, double distance = 100);
    // The finger stays down at a point for a while.
    bool longPress(Point windowPoint, double seconds = 1.0);

    // Keys for the first responder, one character at a time ("\n" is the return key).
    bool typeText(const std::string& text);
    bool deleteBackward(int count = 1);

    // The visible alert or sheet's button.
    bool chooseAlertButton(size_t index);
    bool chooseAlertButton(const std::string& title);

    std::shared_ptr<Window> window() const;

private:
    // Gives the gesture to the recognisers along the hit view's chain; true when one took it.
    bool recognize(const std::shared_ptr<View>& hit, const Gesture& gesture, bool& cancelsTouches);

    std::shared_ptr<Window> window_;
};

}  // namespace ui
