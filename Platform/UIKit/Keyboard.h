#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Geometry.h"

namespace ns {
class Timer;
}

namespace ui {

class View;

// The on-screen keyboard of a window. It rises while a text input (a text field or text view) is
// the window's first responder and goes when none is. The change is settled on the main queue, so
// moving from one field to another keeps it up. Each move posts its will- notifications at once
// and its did- notifications when its animation of kAnimationDuration has run on the clock.
// The input's accessory view rides on top of the keyboard, in the window, and counts in the
// keyboard's frame; moving to an input with another accessory moves the keyboard's top.
class Keyboard : public std::enable_shared_from_this<Keyboard> {
public:
    static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
    static constexpr const char* kWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
    static constexpr const char* kDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
    // userInfo keys: frames as {x, y, width, height} in screen coordinates, the duration in
    // seconds and the animation curve.
    static constexpr const char* kFrameBeginKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* kAnimationCurveKey = "UIKeyboardAnimationCurveUserInfoKey";
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;
    static constexpr int kAnimationCurve = 7;

    ~Keyboard();
    bool isVisible() const { return visible_; }
    // Where the keyboard rests while it is up: along the bottom of the screen, with an accessory
    // view of the given height on top.
    static Rect shownFrame(double accessoryHeight = 0);
    // A frame of a keyboard notification's userInfo (kFrameBeginKey or kFrameEndKey).
    static Rect frameFromUserInfo(const ns::Value& userInfo, const std::string& key);
    // One view animation with the duration and curve of a keyboard notification's userInfo, as
    // screens that move with the keyboard run it; View::animate's options may be added.
    static void animateAlongside(const ns::Value& userInfo, unsigned options,
                                 const std::function<void()>& animations,
                                 std::function<void(bool)> completion = nullptr);

    // The accessory view over the keyboard now.
    const std::shared_ptr<View>& accessoryView() const { return shownAccessory_; }

    // The window's first responder changed; wantsKeyboard when it edits text, with the view it
    // shows over the keyboard. The accessory view goes into host (the window).
    void inputChanged(bool wantsKeyboard, std::shared_ptr<View> accessory, std::weak_ptr<View> host);

private:
    void settle();
    // Slides the accessory views along with the keyboard's move from begin to end.
    void moveAccessories(std::shared_ptr<View> leaving, const Rect& begin, const Rect& end);

    bool visible_ = false;
    bool wanted_ = false;
    bool pending_ = false;
    std::shared_ptr<View> wantedAccessory_;
    std::shared_ptr<View> shownAccessory_;
    std::weak_ptr<View> host_;
    std::shared_ptr<ns::Timer> timer_;
};

}  // namespace ui
