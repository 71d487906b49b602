/*
 * Keeps connections away from the workers until their request head is complete. admit() makes a
 * first read on the caller's thread and passes the connection straight back if that was enough;
 * otherwise it queues it in admitted_ and wakes the gate's thread through an eventfd. run() takes
 * the queue over into a list of its own, polls those sockets and hands each over when ready or
 * refuses it at its deadline. The mutex guards only the queue and the stop flag.
 */
#include "PlatformServer/HeadGate.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "PlatformServer/RequestStream.h"

namespace platform_server {

HeadGate::HeadGate(const RequestLimits& limits, HandOver handOver)
    : limits_(limits), handOver_(std::move(handOver)), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::thread([this] { run(); });
}

HeadGate::~HeadGate() {
    // The thread must have ended before wakeFd_ is closed, since it polls and reads that
    // descriptor.
    stop();
    ::close(wakeFd_);
}

bool HeadGate::headArrived(const std::string& bytes, size_t maxHeadBytes) {
    // Reaching the limit counts as arrived even without the blank line, which bounds what is held:
    // with a limit of 8192, at most 8191 bytes plus one read of 16384.
    return bytes.size() >= maxHeadBytes || bytes.find("\r\n\r\n") != std::string::npos;
}

bool HeadGate::readAvailable(Held& held, size_t maxHeadBytes) {
    char buffer[16 * 1024];
    while (!headArrived(held.bytes, maxHeadBytes)) {
        const ssize_t n = ::recv(held.sock, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            held.bytes.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 means the peer has closed and gives false; having nothing to read at the
        // moment gives true.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

bool HeadGate::admit(int sock, Clock::time_point arrived, std::string& alreadyRead) {
    const auto wait = std::min(limits_.headTimeout, limits_.timeout);
    // The deadline counts from the arrival, so time spent before admit() is part of the wait.
    Held held{sock, {}, arrived, arrived + wait};
    // A closed or failed connection goes on too: serving it ends it the usual way.
    if (!readAvailable(held, limits_.maxHeadBytes) || headArrived(held.bytes, limits_.maxHeadBytes)) {
        alreadyRead = std::move(held.bytes);
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        // Tested under the lock that stop() sets the flag with, so nothing joins the queue after
        // stop() has emptied it. When stopping, the socket is closed here and the caller still
        // gets false.
        if (!stopping_) {
            admitted_.push_back(std::move(held));
            wake();
            return false;
        }
    }
    ::close(sock);
    return false;
}

void HeadGate::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    for (const Held& held : admitted_) ::close(held.sock);
    admitted_.clear();
}

void HeadGate::wake() {
    const uint64_t one = 1;
    // The write can be refused when the counter is full, but then the descriptor is already
    // readable and the thread wakes anyway.
    [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void HeadGate::run() {
    std::vector<Held> held;
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            for (auto& h : admitted_) held.push_back(std::move(h));
            admitted_.clear();
        }
        const auto now = Clock::now();
        // Past their deadline: answered and closed.
        std::erase_if(held, [&](const Held& h) {
            if (h.deadline > now) return false;
            // Sent without waiting, so a client that does not read cannot hold up the other
            // connections.
            const std::string answer = refusalAnswer(408);
            [[maybe_unused]] ssize_t sent =
                ::send(h.sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::shutdown(h.sock, SHUT_RDWR);
            ::close(h.sock);
            return true;
        });
        auto next = now + std::chrono::hours(1);
        fds.assign(1, pollfd{wakeFd_, POLLIN, 0});
        for (const Held& h : held) {
            fds.push_back({h.sock, POLLIN, 0});
            next = std::min(next, h.deadline);
        }
        // Rounded up: 0.4 ms left becomes 1, where 0 would make poll return at once and the loop
        // spin until the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        const int n =
            ::poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(left, 0, INT_MAX)));
        if (n < 0 && errno != EINTR) break;
        if (fds[0].revents) {
            uint64_t count = 0;
            // Reading sets the counter back to 0; otherwise every later poll would return
            // immediately.
            [[maybe_unused]] ssize_t got = ::read(wakeFd_, &count, sizeof count);
        }
        std::vector<Held> waiting;
        for (size_t i = 0; i < held.size(); ++i) {
            Held& h = held[i];
            // Entry 0 is the wake descriptor, so held[i] belongs to fds[i + 1]. A closed or failed
            // connection is handed over too, and with it the duty to close the socket.
            if (fds[i + 1].revents &&
                (!readAvailable(h, limits_.maxHeadBytes) || headArrived(h.bytes, limits_.maxHeadBytes)))
                handOver_(h.sock, std::move(h.bytes), h.arrived);
            else
                waiting.push_back(std::move(h));
        }
        held = std::move(waiting);
    }
    for (const Held& h : held) ::close(h.sock);
}

}  // namespace platform_server
