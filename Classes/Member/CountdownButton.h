#pragma once

#include <memory>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Button.h"

// The "获取验证码" button of the SMS screens. The count it shows is the app-wide one
// (AppState::countdownSecond), so a countdown started on one screen goes on and shows on every
// code button placed while it runs.
class CountdownButton : public ui::Button {
public:
    static std::shared_ptr<CountdownButton> create();
    CountdownButton() : ui::Button(ui::ButtonType::Custom) {}

    // Shows and runs the current countdown: call it when the button is placed and after a code
    // was sent.
    void checkCountdown();
    // Every second on the button where the countdown started: one second less.
    static void countdownBegin(ns::Timer& timer);
    // Every second on each button showing the countdown: its title, or the button enabled again.
    void buttonShowBegin(ns::Timer& timer);
};
