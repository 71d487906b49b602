/*
 * Turns changes of text focus into keyboard moves, with their notifications and accessory views.
 * inputChanged only records what is wanted and queues one settle on the main run loop. settle
 * compares that with what is shown, works out the begin and end frames, slides the accessories and
 * posts the will- notifications, leaving the did- ones to a timer. No accessory is wanted while
 * the keyboard is not.
 */
#include "Platform/UIKit/Keyboard.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/View.h"

namespace ui {

namespace {

ns::Value rectValue(const Rect& r) {
    return ns::Dictionary{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

// The same size as the shown frame but with its top at the screen's bottom edge, so a move up or
// down changes only y.
Rect hiddenFrame(double accessoryHeight) {
    Rect screen = Screen::main().bounds();
    return {0, screen.height(), screen.width(), Keyboard::kHeight + accessoryHeight};
}

double heightOf(const std::shared_ptr<View>& accessory) {
    return accessory ? accessory->frame().height() : 0;
}

}  // namespace

Keyboard::~Keyboard() {
    // Stops the did- notifications of a move still running.
    if (timer_) timer_->invalidate();
}

Rect Keyboard::shownFrame(double accessoryHeight) {
    Rect screen = Screen::main().bounds();
    const double height = kHeight + accessoryHeight;
    return {0, screen.height() - height, screen.width(), height};
}

Rect Keyboard::frameFromUserInfo(const ns::Value& userInfo, const std::string& key) {
    const ns::Value& r = userInfo[key];
    return {r["x"].doubleValue(), r["y"].doubleValue(), r["width"].doubleValue(), r["height"].doubleValue()};
}

void Keyboard::animateAlongside(const ns::Value& userInfo, unsigned options,
                                const std::function<void()>& animations,
                                std::function<void(bool)> completion) {
    // The curve takes the three option bits from 16 up, so any curve already in options is cleared
    // first; curve 7 becomes 0x70000.
    const unsigned curve = static_cast<unsigned>(userInfo[kAnimationCurveKey].intValue()) & 7;
    View::animate(userInfo[kAnimationDurationKey].doubleValue(), 0, (options & ~(7u << 16)) | curve << 16,
                  animations, std::move(completion));
}

void Keyboard::inputChanged(bool wantsKeyboard, std::shared_ptr<View> accessory, std::weak_ptr<View> host) {
    wanted_ = wantsKeyboard;
    wantedAccessory_ = wantsKeyboard ? std::move(accessory) : nullptr;
    host_ = std::move(host);
    // A settle already queued will read the values just stored, so a resign followed by a new
    // focus in the same turn counts as one change.
    if (pending_) return;
    pending_ = true;
    std::weak_ptr<Keyboard> weak = weak_from_this();
    ns::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->settle();
    });
}

void Keyboard::settle() {
    pending_ = false;
    if (wanted_ == visible_ && wantedAccessory_ == shownAccessory_) return;
    const bool wasVisible = visible_;
    visible_ = wanted_;
    // A move cut short by this one does not post its did- notifications.
    if (timer_) timer_->invalidate();
    const double before = heightOf(shownAccessory_), after = heightOf(wantedAccessory_);
    // Rising starts at the new accessory's height and hiding ends at the old one's. With a 44
    // point accessory on a 480 point screen, the 260 point frame moves between y 480 and y 220.
    Rect begin = wasVisible ? shownFrame(before) : hiddenFrame(after);
    Rect end = visible_ ? shownFrame(after) : hiddenFrame(before);
    // Keeps the old view alive through its slide, after the member has taken the new one.
    std::shared_ptr<View> leaving = std::move(shownAccessory_);
    shownAccessory_ = wantedAccessory_;
    moveAccessories(leaving, begin, end);
    ns::Value info = ns::Dictionary{{kFrameBeginKey, rectValue(begin)},
                                    {kFrameEndKey, rectValue(end)},
                                    {kAnimationDurationKey, kAnimationDuration},
                                    {kAnimationCurveKey, kAnimationCurve}};
    auto& center = ns::NotificationCenter::defaultCenter();
    bool shows = visible_;
    center.post(kWillChangeFrameNotification, nullptr, info);
    center.post(shows ? kWillShowNotification : kWillHideNotification, nullptr, info);
    // Captures copies and not this, so the block does not depend on the keyboard's lifetime.
    timer_ = ns::RunLoop::main().performAfterDelay(kAnimationDuration, [shows, info] {
        auto& c = ns::NotificationCenter::defaultCenter();
        c.post(shows ? kDidShowNotification : kDidHideNotification, nullptr, info);
        c.post(kDidChangeFrameNotification, nullptr, info);
    });
}

void Keyboard::moveAccessories(std::shared_ptr<View> leaving, const Rect& begin, const Rect& end) {
    const std::shared_ptr<View> coming = shownAccessory_ == leaving ? nullptr : shownAccessory_;
    // One accessory in place of another: the old one goes at once, the keyboard stays.
    if (leaving && visible_ && leaving != shownAccessory_) {
        leaving->removeFromSuperview();
        leaving = nullptr;
    }
    // From here leaving is set only when the keyboard is hiding and the view must slide down with
    // it.
    if (leaving == shownAccessory_) leaving = nullptr;
    auto host = host_.lock();
    if (coming && host) {
        // Placed at the start of the move before the animation, so that it slides in from there.
        coming->setFrame({begin.x(), begin.y(), begin.width(), heightOf(coming)});
        host->addSubview(coming);
    }
    const std::shared_ptr<View> staying = coming ? nullptr : shownAccessory_;
    if (!coming && !staying && !leaving) return;
    std::weak_ptr<Keyboard> weak = weak_from_this();
    View::animate(
        kAnimationDuration, 0, AnimationOptionCurveEaseInOut,
        [&] {
            for (const auto& view : {coming, staying, leaving})
                if (view) view->setFrame({end.x(), end.y(), end.width(), heightOf(view)});
        },
        [weak, leaving](bool) {
            auto self = weak.lock();
            // The view may have been shown again while it slid down, and then it must stay in the
            // window. It is also removed when the keyboard itself is gone.
            if (leaving && (!self || self->shownAccessory_ != leaving)) leaving->removeFromSuperview();
        });
}

}  // namespace ui
