#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace media {

// Something a thread's run loop waits on and dispatches: a read stream.
class RunLoopSource {
public:
    virtual ~RunLoopSource() = default;
    // Delivers one pending event to its client; false when there was none.
    virtual bool dispatchOne() = 0;
    // Waits for activity for at most this many seconds of real time (or until woken).
    virtual void waitForActivity(double seconds) = 0;
    virtual void wakeUp() = 0;
};

// The run loop of a worker thread (the stream thread of an audio player): the sources scheduled
// on it are served only while the thread runs it. Time limits are on the main run loop's clock.
class ThreadRunLoop {
public:
    void addSource(const std::shared_ptr<RunLoopSource>& source);
    void removeSource(const RunLoopSource* source);

    // Runs until one event has been handled, the loop is woken, or the clock reaches the limit.
    // False at once when no source is scheduled.
    bool runUntil(double limit);
    // From any thread: ends the current run early.
    void wakeUp();

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<RunLoopSource>> sources_;
    std::atomic<bool> woken_ = false;
};

}  // namespace media
