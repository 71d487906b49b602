#pragma once

#include <compare>

namespace ns {

// A moment as seconds since 1970-01-01 00:00:00 UTC. "Now" follows the main run loop's clock:
// with the real clock it is the system's time; with a manual clock it is the manual epoch base
// plus the clock's seconds, so tests decide what "now" is and move it with advance().
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : seconds_(secondsSince1970) {}

    static Date now();
    // dateWithTimeIntervalSinceNow:
    static Date sinceNow(double seconds);
    // A moment far away (the year 4001), for timers that should not fire.
    static Date distantFuture();

    double timeIntervalSince1970() const { return seconds_; }
    double timeIntervalSinceNow() const;
    double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    auto operator<=>(const Date&) const = default;

    // Under a manual clock, now() = base + the clock's seconds. The base starts at 0.
    static void setManualEpochBase(double secondsSince1970);
    static double manualEpochBase();

private:
    double seconds_ = 0;
};

}  // namespace ns
