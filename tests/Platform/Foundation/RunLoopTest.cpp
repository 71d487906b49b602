/*
 * Exercises the run loop's timers under a manual clock that the tests step with advance, and its
 * hand-over of work between workers and the main thread. Timer tests schedule callables that write
 * into locals, step the clock and compare what was recorded. Worker tests start a thread with
 * detach, which calls back through postAndWait or post while the main thread serves those calls.
 * One test lets a child process exit while its worker is still busy.
 */
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "tests/support/TestSupport.h"

namespace {

class RunLoopTest : public testing_support::ManualClockTest {};

TEST_F(RunLoopTest, ManualClockFiresTimersInOrderAtTheirTimes) {
    std::vector<std::string> fired;
    const double start = loop().now();
    loop().performAfterDelay(2.0, [&] { fired.push_back("splash@" + std::to_string(loop().now() - start)); });
    loop().performAfterDelay(0.5, [&] { fired.push_back("a@" + std::to_string(loop().now() - start)); });
    // Due at the same moment as "a", so the expected order a, b shows that equal fire times run in
    // the order they were scheduled.
    loop().performAfterDelay(0.5, [&] { fired.push_back("b@" + std::to_string(loop().now() - start)); });
    int ticks = 0;
    // The callable cancels its own timer while it is being fired. The tick that would fall at 1.6
    // must then stay away, although the clock goes on to 1.9.
    loop().scheduleTimer(0.4, true, [&](ns::Timer& t) {
        if (++ticks == 3) t.invalidate();
    });

    // Stops just short of the 2.0 timer, which was scheduled first. It must still come last, so
    // fire time decides the order and scheduling order only breaks ties.
    advance(1.9);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@0.500000", "b@0.500000"}));
    EXPECT_EQ(ticks, 3) << "0.4, 0.8, 1.2 then invalidated";
    advance(0.1);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[2], "splash@2.000000");
    EXPECT_EQ(loop().pendingTimers(), 0u);
}

TEST_F(RunLoopTest, InvalidatedAndRescheduledTimers) {
    int fired = 0;
    auto t = loop().performAfterDelay(1.0, [&] { ++fired; });
    t->invalidate();
    advance(5);
    EXPECT_EQ(fired, 0);

    auto r = loop().scheduleTimer(1.0, true, [&](ns::Timer&) { ++fired; });
    r->setFireDate(loop().now() + 1e9);  // paused, as with distantFuture
    advance(10);
    EXPECT_EQ(fired, 0);
    r->setFireDate(loop().now() + 0.5);
    // The new fire date sets only the next firing; after it the 1 s interval applies again. Within
    // 1.6 s that gives firings at 0.5 and 1.5, hence 2.
    advance(1.6);
    EXPECT_EQ(fired, 2);
}

// An owner that keeps its timer while the timer's callable keeps the owner: only letting go of the
// callable breaks the cycle.
struct SelfTimed {
    std::shared_ptr<ns::Timer> timer;
    std::shared_ptr<int> marker = std::make_shared<int>(0);
};

// Once this returns, the callable's captured copy is the only thing that keeps the owner, and with
// it the marker, alive. The weak pointer therefore expires exactly when the loop destroys the
// callable.
std::weak_ptr<int> scheduleSelfTimed(ns::RunLoop& loop, bool repeats, bool cancel) {
    auto owner = std::make_shared<SelfTimed>();
    owner->timer = loop.scheduleTimer(3.0, repeats, [owner](ns::Timer&) { ++*owner->marker; });
    if (cancel) owner->timer->invalidate();
    return owner->marker;
}

TEST_F(RunLoopTest, TimersLetGoOfTheirCallablesWhenCancelledFiredOrReset) {
    struct Case {
        const char* name;
        bool repeats;
        bool cancel;
        double advanceBy;
    };
    // Measured against the 3 s interval: 1 leaves the timer pending, 7 covers two firings of the
    // repeating one, 4 passes the single shot, and 0 skips advance, so nothing runs between the
    // cancelling and the reset.
    for (const Case& c :
         {Case{"pending at the reset", false, false, 1}, Case{"repeating at the reset", true, false, 7},
          Case{"cancelled, its drop still queued at the reset", false, true, 0},
          Case{"cancelled and the loop run", true, true, 1}, Case{"fired once", false, false, 4}}) {
        SCOPED_TRACE(c.name);
        std::weak_ptr<int> marker = scheduleSelfTimed(loop(), c.repeats, c.cancel);
        if (c.advanceBy > 0) advance(c.advanceBy);
        if (!c.repeats && c.advanceBy > 3) {
            EXPECT_TRUE(marker.expired()) << "a fired one-shot timer";
        }
        if (c.cancel && c.advanceBy > 0) {
            EXPECT_TRUE(marker.expired()) << "a cancelled timer";
        }
        // The new clock starts at the old one's present time, so the loop's time does not jump
        // between cases.
        loop().reset(std::make_shared<ns::ManualClock>(loop().now()));
        EXPECT_TRUE(marker.expired());
        EXPECT_EQ(loop().pendingTimers(), 0u);
    }
}

TEST_F(RunLoopTest, WorkerWaitingOnTheMainThreadDoesNotDeadlock) {
    std::atomic<int> result{0};
    bool handedBack = false;
    loop().detach([&] {
        int computed = 0;
        loop().postAndWait([&] { computed = 41; });  // main thread must keep serving while it waits
        result = computed + 1;
        // Posted after the result is stored, so by the time handedBack is seen, 41 + 1 is already
        // in place.
        loop().post([&] { handedBack = true; });
    });
    EXPECT_TRUE(runUntil([&] { return handedBack; }));
    EXPECT_EQ(result.load(), 42);
    loop().joinWorkers();
    EXPECT_EQ(loop().runningWorkers(), 0u);
}

// The program ends with a worker still waiting on the main queue: the loop, going away with the
// program's statics, serves the worker's call and joins it, and the program exits normally.
TEST_F(RunLoopTest, ProgramExitsCleanlyWithABusyWorker) {
    // This style runs the test binary anew for the child instead of going on from a plain fork,
    // which suits a statement that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::promise<void> started;
            ns::RunLoop::main().detach([&started] {
                started.set_value();
                ns::RunLoop::main().postAndWait([] { std::fputs("served, ", stderr); });
                std::fputs("worker finished\n", stderr);
            });
            started.get_future().wait();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "served, worker finished");
}

TEST_F(RunLoopTest, PostAndWaitOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    // Queueing the call and then waiting for it on the same thread would block forever, so it has
    // to run inside postAndWait. No turn of the loop comes before the check.
    loop().postAndWait([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
