#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Media/MediaTypes.h"

namespace media {

// One buffer of an audio queue: the queue allocates its bytes once, with a fixed capacity.
struct AudioQueueBuffer {
    uint8_t* audioData = nullptr;
    uint32_t audioDataBytesCapacity = 0;
    uint32_t audioDataByteSize = 0;

private:
    friend class AudioQueue;
    std::unique_ptr<uint8_t[]> storage_;
};

// An output audio queue without a sound device: the buffers handed to it are played out at the
// stream's data rate as the clock of the main run loop moves (real time in the program, the
// manual clock in tests). A buffer lasts its packets' frames divided by the sample rate; MPEG
// audio is also decoded with libmpg123 as it is enqueued, so that the queue knows what it plays.
//
// The output callback (a buffer has been played) and the running-state listener are called on
// the queue's own thread, never inside a call of the queue's owner. Stopping at once returns
// every queued buffer through the output callback. Stopping without "immediate" plays what is
// queued, a paused queue included, and then stops. After dispose no callback comes.
class AudioQueue {
public:
    using OutputCallback = std::function<void(AudioQueue&, AudioQueueBuffer*)>;
    using RunningListener = std::function<void(AudioQueue&)>;

    static Status newOutput(const StreamFormat& format, OutputCallback callback,
                            std::unique_ptr<AudioQueue>& out);
    ~AudioQueue();

    Status addRunningListener(RunningListener listener);
    Status allocateBuffer(uint32_t capacity, AudioQueueBuffer*& out);
    Status setMagicCookie(const std::vector<uint8_t>& cookie);
    // numberDescriptions 0: data of constant packet size.
    Status enqueueBuffer(AudioQueueBuffer* buffer, uint32_t numberDescriptions,
                         const PacketDescription* descriptions);
    Status start();
    Status pause();
    Status stop(bool immediate);
    Status flush();
    Status dispose(bool immediate);
    // Frames played since the first start; status::queueStopped while the queue does not run.
    Status currentTime(double& sampleTime);

    bool isRunning() const;
    bool isPaused() const;
    // What has been played so far (for those who watch the queue, as a listener would).
    uint64_t bytesPlayed() const;
    uint64_t packetsPlayed() const;
    uint64_t framesDecoded() const;
    // Largest absolute sample value decoded, from 0 to 1.
    double peakLevel() const;

    // What every disposed queue of the process played, oldest first: the record of the sound
    // that would have come out of the device.
    struct Played {
        uint64_t bytes = 0;
        uint64_t packets = 0;
        uint64_t framesDecoded = 0;
        double peakLevel = 0;
        double seconds = 0;
    };
    static std::vector<Played> playedLog();
    static void clearPlayedLog();

private:
    struct Queued {
        AudioQueueBuffer* buffer;
        double seconds;
        uint64_t frames;
        uint64_t packets;
    };
    struct Decoder;

    AudioQueue() = default;
    void threadMain();
    void advanceLocked(double now);
    void decode(const AudioQueueBuffer& b, uint32_t n, const PacketDescription* d);

    StreamFormat format_;
    OutputCallback callback_;
    RunningListener listener_;
    std::vector<std::unique_ptr<AudioQueueBuffer>> buffers_;
    std::unique_ptr<Decoder> decoder_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    std::deque<Queued> queued_;
    std::vector<AudioQueueBuffer*> returned_;  // played or dropped, not yet reported
    int runningEvents_ = 0;                    // running-state changes not yet reported
    bool running_ = false;
    bool paused_ = false;
    bool draining_ = false;  // stop without "immediate": play out, then stop
    bool disposed_ = false;
    double lastTick_ = 0;
    double intoFront_ = 0;  // seconds of the front buffer already played
    double sampleTime_ = 0;
    uint64_t bytesPlayed_ = 0;
    uint64_t packetsPlayed_ = 0;
    uint64_t framesDecoded_ = 0;
    double peak_ = 0;
};

}  // namespace media
