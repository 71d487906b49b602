#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <limits>

namespace ns {

namespace {
double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double RealClock::now() const {
    return realSeconds();
}

// ---------------------------------------------------------------- Timer

Timer::Timer(RunLoop& loop, double interval, bool repeats, Callback cb)
    : loop_(loop), interval_(interval), repeats_(repeats), callback_(std::move(cb)) {}

void Timer::setFireDate(double date) {
    fireDate_ = date;
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    // Drop the callable later: invalidate() may run from inside it.
    loop_.post([cb = std::move(callback_)]() mutable { cb = nullptr; });
}

void Timer::fire() {
    if (!valid_) return;
    auto keep = shared_from_this();
    Callback cb = callback_;  // the callable may invalidate this timer while it runs
    if (cb) cb(*this);
    if (!repeats_) invalidate();
}

// ---------------------------------------------------------------- RunLoop

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()), mainThread_(std::this_thread::get_id()) {}

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::~RunLoop() {
    // A thread object destroyed while joinable ends the program, so no worker outlives the loop.
    finishWorkers();
    releasePending();
}

void RunLoop::reset(std::shared_ptr<Clock> clock) {
    joinWorkers();
    releasePending();
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = false;
    }
    clock_ = std::move(clock);
    mainThread_ = std::this_thread::get_id();
}

void RunLoop::releasePending() {
    // A cancelled timer lets go of its callable: an owner that the callable holds (a toast on its
    // own timer) would otherwise keep itself alive. Releasing a callable or a queued call may run
    // destructors that cancel or post again, so this repeats until nothing is left, and nothing is
    // destroyed under the lock.
    for (;;) {
        std::vector<Timer::Callback> callables;
        for (auto& t : timers_) {
            t->valid_ = false;
            callables.push_back(std::move(t->callback_));
        }
        timers_.clear();
        std::deque<std::function<void()>> queued;
        {
            std::lock_guard lock(mutex_);
            queued.swap(queue_);
        }
        if (callables.empty() && queued.empty()) break;
    }
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, Timer::Callback cb) {
    assert(isMainThread());
    // The platform never lets a repeating timer run faster than 0.1 ms.
    if (repeats && interval < 0.0001) interval = 0.0001;
    if (interval < 0) interval = 0;
    std::shared_ptr<Timer> t(new Timer(*this, interval, repeats, std::move(cb)));
    t->fireDate_ = now() + interval;
    schedule(t);
    return t;
}

std::shared_ptr<Timer> RunLoop::performAfterDelay(double delay, std::function<void()> fn) {
    return scheduleTimer(delay, false, [fn = std::move(fn)](Timer&) { fn(); });
}

void RunLoop::schedule(const std::shared_ptr<Timer>& t) {
    t->sequence_ = nextSequence_++;
    timers_.push_back(t);
}

void RunLoop::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
    }
    wake_.notify_all();
}

void RunLoop::postAndWait(std::function<void()> fn) {
    if (isMainThread()) {
        fn();
        return;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto doneMutex = std::make_shared<std::mutex>();
    auto doneCv = std::make_shared<std::condition_variable>();
    post([fn = std::move(fn), done, doneMutex, doneCv]() {
        fn();
        {
            std::lock_guard lock(*doneMutex);
            done->store(true);
        }
        doneCv->notify_all();
    });
    std::unique_lock lock(*doneMutex);
    doneCv->wait(lock, [&] { return done->load(); });
}

void RunLoop::detach(std::function<void()> fn) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread th([fn = std::move(fn), done, this]() {
        fn();
        {
            // Under the loop's lock: a main thread between looking at the workers and waiting
            // would otherwise miss this wake-up and sleep to its bound.
            std::lock_guard lock(mutex_);
            done->store(true);
        }
        wake_.notify_all();
    });
    std::lock_guard lock(mutex_);
    workers_.push_back(Worker{std::move(th), done});
}

size_t RunLoop::runningWorkers() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.done->load(); }));
}

void RunLoop::reapFinishedWorkers() {
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->done->load()) {
                finished.push_back(std::move(it->thread));
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& th : finished) th.join();
}

bool RunLoop::runOne() {
    std::function<void()> fn;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        fn = std::move(queue_.front());
        queue_.pop_front();
    }
    fn();
    return true;
}

size_t RunLoop::drain() {
    size_t ran = 0;
    while (runOne()) ++ran;
    reapFinishedWorkers();
    return ran;
}

double RunLoop::nextFireDate() const {
    double best = -1;
    for (const auto& t : timers_)
        if (t->valid_ && (best < 0 || t->fireDate_ < best)) best = t->fireDate_;
    return best;
}

size_t RunLoop::pendingTimers() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->valid_; }));
}

// Fires the earliest valid timer whose date is at or before limit. Returns whether one fired.
bool RunLoop::fireNextDue(double limit) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->valid_; }),
                  timers_.end());
    std::shared_ptr<Timer> next;
    for (const auto& t : timers_) {
        if (t->fireDate_ > limit) continue;
        if (!next || t->fireDate_ < next->fireDate_ ||
            (t->fireDate_ == next->fireDate_ && t->sequence_ < next->sequence_))
            next = t;
    }
    if (!next) return false;
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get()); manual && next->fireDate_ > manual->now())
        manual->set(next->fireDate_);
    if (next->repeats_) {
        // Later timers fire before this one fires again; missed repeats are skipped.
        double date = next->fireDate_ + next->interval_;
        if (!clock_->isManual() && date <= now()) date = now() + next->interval_;
        next->fireDate_ = date;
        next->sequence_ = nextSequence_++;
    }
    next->fire();
    return true;
}

void RunLoop::advance(double seconds) {
    assert(clock_->isManual());
    auto* manual = static_cast<ManualClock*>(clock_.get());
    const double target = manual->now() + std::max(0.0, seconds);
    drain();
    while (fireNextDue(target)) drain();
    manual->set(target);
    drain();
}

bool RunLoop::waitForWork(double untilRealSeconds) {
    std::unique_lock lock(mutex_);
    auto until =
        std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(untilRealSeconds)));
    return wake_.wait_until(lock, until, [&] {
        return !queue_.empty() || stopRequested_ ||
               std::any_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.done->load(); });
    });
}

bool RunLoop::runUntil(const std::function<bool()>& done, double boundSeconds) {
    const double deadline = realSeconds() + boundSeconds;
    for (;;) {
        // The condition is looked at after every queued call and every timer, so that a test sees
        // each state a worker hands to the main thread.
        if (done()) return true;
        while (runOne())
            if (done()) return true;
        reapFinishedWorkers();
        // A timer that keeps rescheduling itself at the same moment must not hold the loop past
        // its bound.
        if (realSeconds() >= deadline) return done();
        if (fireNextDue(now())) continue;
        double wakeAt = deadline;
        if (!clock_->isManual()) {
            double next = nextFireDate();
            if (next >= 0) wakeAt = std::min(wakeAt, realSeconds() + std::max(0.0, next - now()));
        }
        waitForWork(wakeAt);
    }
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = false;
    }
    for (;;) {
        drain();
        while (fireNextDue(now())) drain();
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_) {
                stopRequested_ = false;
                return;
            }
        }
        double next = nextFireDate();
        double wakeAt = next >= 0 ? realSeconds() + std::max(0.0, next - now()) : realSeconds() + 3600;
        waitForWork(wakeAt);
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_all();
}

// Unlike joinWorkers(), queued calls run only while a worker still runs (it may be waiting on one
// of them); what is left afterwards is for a program that is going away.
void RunLoop::finishWorkers() {
    for (;;) {
        reapFinishedWorkers();
        {
            std::lock_guard lock(mutex_);
            if (workers_.empty()) return;
        }
        if (!runOne()) waitForWork(realSeconds() + 0.05);
    }
}

void RunLoop::joinWorkers() {
    for (;;) {
        drain();
        {
            std::lock_guard lock(mutex_);
            if (workers_.empty()) return;
        }
        waitForWork(realSeconds() + 0.05);
    }
}

}  // namespace ns
