#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ns {

// Seconds since an arbitrary origin; the program uses real time, tests a manual clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual bool isManual() const = 0;
};

class RealClock final : public Clock {
public:
    double now() const override;
    bool isManual() const override { return false; }
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0) : now_(start) {}
    double now() const override { return now_.load(); }
    bool isManual() const override { return true; }
    void set(double t) { now_.store(t); }

private:
    std::atomic<double> now_;
};

class RunLoop;

// A one-shot or repeating timer of the main run loop. It holds its callable until it is
// invalidated (a one-shot timer invalidates itself after firing).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    bool isValid() const { return valid_; }
    double fireDate() const { return fireDate_; }
    void setFireDate(double date);
    void invalidate();
    // Fires now, as the platform's fire does; a one-shot timer is invalidated after.
    void fire();

private:
    friend class RunLoop;
    Timer(RunLoop& loop, double interval, bool repeats, Callback cb);

    RunLoop& loop_;
    double interval_;
    bool repeats_;
    bool valid_ = true;
    double fireDate_ = 0;
    uint64_t sequence_ = 0;
    Callback callback_;
};

// The main thread's run loop: timers, the main queue, and the worker threads it hands work to.
// Every view and timer belongs to the main thread; workers reach it through post/postAndWait.
class RunLoop {
public:
    static RunLoop& main();
    // Waits for the workers still running, serving the main queue while any of them runs, and
    // lets go of pending timers and queued calls without running them.
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Starts over with this clock; the calling thread becomes the main thread.
    // Pending timers and queued calls are dropped; running workers are joined first.
    void reset(std::shared_ptr<Clock> clock);

    double now() const { return clock_->now(); }
    const Clock& clock() const { return *clock_; }
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Timers, scheduled on this loop from the main thread.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, Timer::Callback cb);
    // performSelector:withObject:afterDelay: — a one-shot timer; invalidate it to cancel.
    std::shared_ptr<Timer> performAfterDelay(double delay, std::function<void()> fn);

    // Main queue: callable from any thread.
    void post(std::function<void()> fn);
    // Runs fn on the main thread and returns when it has run. On the main thread it runs at once.
    void postAndWait(std::function<void()> fn);

    // A worker thread (performSelectorInBackground:). It is joined by joinWorkers() or reset().
    void detach(std::function<void()> fn);
    size_t runningWorkers() const;

    // Runs queued calls until the queue is empty. Returns how many ran.
    size_t drain();
    // Manual clock: moves time forward by seconds, firing due timers in order and draining the
    // main queue before and after each one.
    void advance(double seconds);
    // Drains the main queue, waiting for posts from workers, until done() holds or the real-time
    // bound passes. Due timers fire as the clock allows. Returns done().
    bool runUntil(const std::function<bool()>& done, double boundSeconds = 10);
    // Real clock: runs until stop() is called.
    void run();
    void stop();
    // Waits for every worker, serving the main queue meanwhile.
    void joinWorkers();

    // Earliest fire date of a valid timer, or a negative number when there is none.
    double nextFireDate() const;
    size_t pendingTimers() const;

private:
    friend class Timer;
    RunLoop();
    void schedule(const std::shared_ptr<Timer>& t);
    bool fireNextDue(double limit);
    bool waitForWork(double untilRealSeconds);
    void reapFinishedWorkers();
    void finishWorkers();
    void releasePending();
    bool runOne();

    std::shared_ptr<Clock> clock_;
    std::thread::id mainThread_;
    std::vector<std::shared_ptr<Timer>> timers_;
    uint64_t nextSequence_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopRequested_ = false;

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers_;
};

}  // namespace ns
