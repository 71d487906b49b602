#include <atomic>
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
    loop().performAfterDelay(0.5, [&] { fired.push_back("b@" + std::to_string(loop().now() - start)); });
    int ticks = 0;
    loop().scheduleTimer(0.4, true, [&](ns::Timer& t) {
        if (++ticks == 3) t.invalidate();
    });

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
    advance(1.6);
    EXPECT_EQ(fired, 2);
}

TEST_F(RunLoopTest, WorkerWaitingOnTheMainThreadDoesNotDeadlock) {
    std::atomic<int> result{0};
    bool handedBack = false;
    loop().detach([&] {
        int computed = 0;
        loop().postAndWait([&] { computed = 41; });  // main thread must keep serving while it waits
        result = computed + 1;
        loop().post([&] { handedBack = true; });
    });
    EXPECT_TRUE(runUntil([&] { return handedBack; }));
    EXPECT_EQ(result.load(), 42);
    loop().joinWorkers();
    EXPECT_EQ(loop().runningWorkers(), 0u);
}

TEST_F(RunLoopTest, PostAndWaitOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    loop().postAndWait([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
