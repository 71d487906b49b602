/*
 * Pauses a timer by moving its fire date out of reach, which keeps it valid for resuming.
 */
#include "Classes/ShareFunction/TimerAddition.h"

#include "Platform/Foundation/Date.h"

void pauseTimer(ns::Timer& timer) {
    if (!timer.isValid()) return;
    ns::RunLoop& loop = ns::RunLoop::main();
    // The far date is turned into an interval and added to the loop's own clock.
    timer.setFireDate(loop.now() + ns::Date::distantFuture().timeIntervalSinceNow());
}

void resumeTimer(ns::Timer& timer) {
    if (!timer.isValid()) return;
    timer.setFireDate(ns::RunLoop::main().now());
}

void resumeTimerAfterTimeInterval(ns::Timer& timer, double seconds) {
    if (!timer.isValid()) return;
    timer.setFireDate(ns::RunLoop::main().now() + seconds);
}
