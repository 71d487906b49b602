/*
 * Polls its sources in the order they were added and, when none has an event, sleeps inside the
 * first one.
 */
#include "Platform/Media/ThreadRunLoop.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"

namespace media {

void ThreadRunLoop::addSource(const std::shared_ptr<RunLoopSource>& source) {
    std::lock_guard lock(mutex_);
    sources_.push_back(source);
}

void ThreadRunLoop::removeSource(const RunLoopSource* source) {
    std::lock_guard lock(mutex_);
    std::erase_if(sources_, [&](const auto& s) { return s.get() == source; });
}

bool ThreadRunLoop::runUntil(double limit) {
    auto& main = ns::RunLoop::main();
    for (;;) {
        std::vector<std::shared_ptr<RunLoopSource>> sources;
        {
            std::lock_guard lock(mutex_);
            // Works on a copy, so sources can be added, removed or woken during a dispatch or
            // wait, and stay alive meanwhile.
            sources = sources_;
        }
        if (sources.empty()) return false;
        for (auto& s : sources)
            if (s->dispatchOne()) return true;
        // Consumes the wake-up; one sent before the run began ends it too.
        if (woken_.exchange(false)) return true;
        double left = limit - main.now();
        if (left <= 0) return true;
        // A manual clock only moves when a test moves it: look again soon.
        double wait = main.clock().isManual() ? 0.005 : std::min(left, 0.25);
        sources.front()->waitForActivity(wait);
    }
}

void ThreadRunLoop::wakeUp() {
    // Set before the sources are woken, so that the loop finds the flag when its wait ends.
    woken_ = true;
    std::lock_guard lock(mutex_);
    for (auto& s : sources_) s->wakeUp();
}

}  // namespace media
