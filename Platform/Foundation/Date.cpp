/*
 * Derives the current moment from the main run loop's clock, and relative times from that. The
 * manual base is atomic because any thread may read it while another sets it.
 */
#include "Platform/Foundation/Date.h"

#include <atomic>
#include <chrono>

#include "Platform/Foundation/RunLoop.h"

namespace ns {

namespace {
std::atomic<double> epochBase{0};
}

Date Date::now() {
    const Clock& clock = RunLoop::main().clock();
    // A base of 1000 with the clock at 5 gives 1005.
    if (clock.isManual()) return Date(epochBase.load() + clock.now());
    using namespace std::chrono;
    return Date(duration<double>(system_clock::now().time_since_epoch()).count());
}

Date Date::sinceNow(double seconds) {
    return now().addingTimeInterval(seconds);
}

Date Date::distantFuture() {
    return Date(64092211200.0);
}

double Date::timeIntervalSinceNow() const {
    return seconds_ - now().seconds_;
}

void Date::setManualEpochBase(double secondsSince1970) {
    epochBase.store(secondsSince1970);
}

double Date::manualEpochBase() {
    return epochBase.load();
}

}  // namespace ns
