#include "Platform/UIKit/Keyboard.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Screen.h"

namespace ui {

namespace {

ns::Value rectValue(const Rect& r) {
    return ns::Dictionary{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

Rect hiddenFrame() {
    Rect screen = Screen::main().bounds();
    return {0, screen.height(), screen.width(), Keyboard::kHeight};
}

}  // namespace

Keyboard::~Keyboard() {
    if (timer_) timer_->invalidate();
}

Rect Keyboard::shownFrame() {
    Rect screen = Screen::main().bounds();
    return {0, screen.height() - kHeight, screen.width(), kHeight};
}

Rect Keyboard::frameFromUserInfo(const ns::Value& userInfo, const std::string& key) {
    const ns::Value& r = userInfo[key];
    return {r["x"].doubleValue(), r["y"].doubleValue(), r["width"].doubleValue(), r["height"].doubleValue()};
}

void Keyboard::inputChanged(bool wantsKeyboard) {
    wanted_ = wantsKeyboard;
    if (pending_) return;
    pending_ = true;
    std::weak_ptr<Keyboard> weak = weak_from_this();
    ns::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->settle();
    });
}

void Keyboard::settle() {
    pending_ = false;
    if (wanted_ == visible_) return;
    visible_ = wanted_;
    if (timer_) timer_->invalidate();
    Rect begin = visible_ ? hiddenFrame() : shownFrame();
    Rect end = visible_ ? shownFrame() : hiddenFrame();
    ns::Value info = ns::Dictionary{{kFrameBeginKey, rectValue(begin)},
                                    {kFrameEndKey, rectValue(end)},
                                    {kAnimationDurationKey, kAnimationDuration},
                                    {kAnimationCurveKey, kAnimationCurve}};
    auto& center = ns::NotificationCenter::defaultCenter();
    bool shows = visible_;
    center.post(kWillChangeFrameNotification, nullptr, info);
    center.post(shows ? kWillShowNotification : kWillHideNotification, nullptr, info);
    timer_ = ns::RunLoop::main().performAfterDelay(kAnimationDuration, [shows, info] {
        auto& c = ns::NotificationCenter::defaultCenter();
        c.post(shows ? kDidShowNotification : kDidHideNotification, nullptr, info);
        c.post(kDidChangeFrameNotification, nullptr, info);
    });
}

}  // namespace ui
