/*
 * Shows the app-wide SMS wait on a button through two kinds of one-second timer: one lowers the
 * shared count, the other redraws a button from it. checkCountdown starts them, and both stop
 * themselves once the count is below 1.
 */
#include "Classes/Member/CountdownButton.h"

#include "Classes/ShareFunction/AppState.h"
#include "Platform/UIKit/Label.h"

std::shared_ptr<CountdownButton> CountdownButton::create() {
    return std::make_shared<CountdownButton>();
}

void CountdownButton::checkCountdown() {
    auto& app = AppState::shared();
    if (app.countdownSecond < 1) return;
    setEnabled(false);
    auto& loop = ns::RunLoop::main();
    if (app.countdownSecond == app.smsWaitTiem) {
        // The timer holds the button, and goes on after its screen has closed.
        auto me = std::static_pointer_cast<CountdownButton>(shared_from_this());
        loop.scheduleTimer(1, true, [me](ns::Timer& timer) { countdownBegin(timer); })->fire();
    }
    // The fire() above has already taken one second off, so a fresh countdown passes this test
    // too: with a wait of 60 the count is 59 here.
    if (app.countdownSecond < app.smsWaitTiem) {
        auto me = std::static_pointer_cast<CountdownButton>(shared_from_this());
        loop.scheduleTimer(1, true, [me](ns::Timer& timer) { me->buttonShowBegin(timer); })->fire();
    }
}

void CountdownButton::countdownBegin(ns::Timer& timer) {
    auto& app = AppState::shared();
    if (app.countdownSecond < 1) return timer.invalidate();
    --app.countdownSecond;
}

void CountdownButton::buttonShowBegin(ns::Timer& timer) {
    const int seconds = AppState::shared().countdownSecond;
    auto label = titleLabel();
    if (seconds >= 1) {
        // Set for the disabled state alone, so the normal title returns once the button is
        // enabled.
        setTitle(std::to_string(seconds) + "秒", ui::ControlStateDisabled);
        const double target = label->alpha() == 1.0 ? 0.5 : 1.0;
        ui::View::animate(1.0, [label, target] { label->setAlpha(target); });
        return;
    }
    ui::View::animate(1.0, [label] { label->setAlpha(1.0); });
    setEnabled(true);
    timer.invalidate();
}
