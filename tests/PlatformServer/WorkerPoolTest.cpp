/*
 * Blocks both workers of a pool of two, queues more jobs behind them and checks that all six have
 * run once shutdown returns.
 */
#include "PlatformServer/WorkerPool.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(WorkerPool, JobsBeyondTheWorkersWaitAndEveryJobRunsBeforeShutdownEnds) {
    platform_server::WorkerPool pool(2);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::vector<int> finished;
    for (int i = 0; i < 6; ++i)
        pool.enqueue([&, i] {
            if (i < 2) released.wait();  // both workers are busy until the release
            std::lock_guard lock(mutex);
            finished.push_back(i);
        });
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(finished.empty());
    }
    release.set_value();
    pool.shutdown();
    // The jobs are over by now, so the list is read without the lock; sorting removes the order in
    // which the workers happened to finish.
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
