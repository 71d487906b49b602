#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PlatformServer/RequestLimits.h"

namespace platform_server {

// Holds new connections on one thread of its own until their request head has arrived, so that
// clients sending their heads slowly, or never, hold no worker. A connection whose head has not
// arrived by its deadline is answered 408 and closed.
class HeadGate {
public:
    using Clock = std::chrono::steady_clock;
    // A connection ready to be served: its socket, the bytes read from it so far, when it came.
    using HandOver = std::function<void(int sock, std::string bytes, Clock::time_point arrived)>;

    HeadGate(const RequestLimits& limits, HandOver handOver);
    ~HeadGate();
    HeadGate(const HeadGate&) = delete;
    HeadGate& operator=(const HeadGate&) = delete;

    // Reads what the connection has sent: true when its head is there (or as much as the head limit
    // allows, or the connection ended) and the caller serves it with `alreadyRead`; false when the
    // gate holds it and hands it over later.
    bool admit(int sock, Clock::time_point arrived, std::string& alreadyRead);
    // Closes the connections still held, unanswered, and hands over no more.
    void stop();

    // Whether these bytes hold a whole head, or as much as the head limit allows.
    static bool headArrived(const std::string& bytes, size_t maxHeadBytes);

private:
    struct Held {
        int sock;
        std::string bytes;
        Clock::time_point arrived;
        Clock::time_point deadline;
    };
    // Reads what is there without waiting: false when the peer closed or failed.
    static bool readAvailable(Held& held, size_t maxHeadBytes);
    void run();
    void wake();

    RequestLimits limits_;
    HandOver handOver_;
    int wakeFd_;
    std::mutex mutex_;
    std::vector<Held> admitted_;  // handed to the gate's thread at its next turn
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform_server
