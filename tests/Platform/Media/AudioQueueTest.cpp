/*
 * Drives an AudioQueue with a hand-moved clock and checks what it reports as time passes. Each
 * test allocates buffers through the fixture's queue, enqueues them and then either advances the
 * clock or stops the queue. The callbacks only bump counters and post an empty task to the main
 * run loop, so a test waits with runUntil on the counters before it checks totals.
 */
#include "Platform/Media/AudioQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/TestSupport.h"

using namespace media;

namespace {

// PCM at 1000 frames per second, 2 bytes a frame: a buffer of 200 bytes lasts 0.1 s.
class AudioQueueTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        StreamFormat f;
        f.sampleRate = 1000;
        f.formatID = format::linearPCM;
        f.bytesPerPacket = f.bytesPerFrame = 2;
        f.framesPerPacket = 1;
        f.channelsPerFrame = 1;
        ASSERT_EQ(AudioQueue::newOutput(
                      f,
                      [this](AudioQueue&, AudioQueueBuffer*) {
                          // Buffers come back on a thread other than the test's, so the counters
                          // are atomic and the main loop has to be woken by a post.
                          EXPECT_NE(std::this_thread::get_id(), mainThread_);
                          ++returned_;
                          ns::RunLoop::main().post([] {});  // wakes the test's runUntil
                      },
                      queue_),
                  status::ok);
        queue_->addRunningListener([this](AudioQueue&) {
            runningChanges_++;
            ns::RunLoop::main().post([] {});
        });
    }
    void TearDown() override {
        // The queue goes first, while the clock it plays by and the counters its callbacks write
        // to still exist.
        queue_.reset();
        ManualClockTest::TearDown();
    }
    AudioQueueBuffer* filled(uint32_t bytes) {
        AudioQueueBuffer* b = nullptr;
        EXPECT_EQ(queue_->allocateBuffer(200, b), status::ok);
        b->audioDataByteSize = bytes;
        return b;
    }

    std::thread::id mainThread_ = std::this_thread::get_id();
    std::unique_ptr<AudioQueue> queue_;
    std::atomic<int> returned_ = 0;
    std::atomic<int> runningChanges_ = 0;
};

}  // namespace

TEST_F(AudioQueueTest, PlaysBuffersAtTheDataRateAsTheClockMoves) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(queue_->enqueueBuffer(filled(200), 0, nullptr), status::ok);
    double t = 0;
    EXPECT_EQ(queue_->currentTime(t), status::queueStopped);
    ASSERT_EQ(queue_->start(), status::ok);
    ASSERT_TRUE(runUntil([&] { return runningChanges_ == 1; }));
    // 0.15 s is 150 frames: the first buffer (100 frames) is finished and the second is half
    // played.
    advance(0.15);
    ASSERT_EQ(queue_->currentTime(t), status::ok);
    EXPECT_NEAR(t, 150, 1e-6);
    ASSERT_TRUE(runUntil([&] { return returned_ == 1; }));
    // Paused, time stands still.
    queue_->pause();
    advance(1.0);
    ASSERT_EQ(queue_->currentTime(t), status::ok);
    EXPECT_NEAR(t, 150, 1e-6);
    EXPECT_EQ(returned_, 1);
    // Stopping without "immediate" plays out what is queued, then the queue stops.
    queue_->stop(false);
    // 0.15 s of sound was left at the pause, so after 0.1 s the queue must still run; the next
    // 0.05 s ends the third buffer.
    advance(0.1);
    EXPECT_TRUE(queue_->isRunning());
    advance(0.05);
    ASSERT_TRUE(runUntil([&] { return returned_ == 3 && runningChanges_ == 2; }));
    EXPECT_FALSE(queue_->isRunning());
    EXPECT_EQ(queue_->bytesPlayed(), 600u);
    EXPECT_EQ(queue_->packetsPlayed(), 300u);
}

TEST_F(AudioQueueTest, ImmediateStopReturnsEveryBufferAndRefusesBadOnes) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(queue_->enqueueBuffer(filled(200), 0, nullptr), status::ok);
    queue_->start();
    // The clock has not moved since start(), so all four buffers return unplayed.
    queue_->stop(true);
    ASSERT_TRUE(runUntil([&] { return returned_ == 4; }));
    EXPECT_EQ(queue_->bytesPlayed(), 0u);

    AudioQueueBuffer* over = filled(0);
    over->audioDataByteSize = over->audioDataBytesCapacity + 1;
    EXPECT_EQ(queue_->enqueueBuffer(over, 0, nullptr), status::queueBufferTooLarge);
    EXPECT_EQ(queue_->enqueueBuffer(filled(0), 0, nullptr), status::queueBufferEmpty);
    AudioQueueBuffer stranger;
    EXPECT_EQ(queue_->enqueueBuffer(&stranger, 0, nullptr), status::queueInvalidBuffer);
    // 100 bytes starting at offset 150 would end at 250, past the 200 bytes of data.
    PacketDescription outside{150, 0, 100};
    EXPECT_EQ(queue_->enqueueBuffer(filled(200), 1, &outside), status::invalidParameter);
}
