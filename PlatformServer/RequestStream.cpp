/*
 * Feeds one connection's bytes to the HTTP parser while holding the request to its size and time
 * limits. Bytes come from alreadyRead first and then from the socket, go through fill() into
 * buffer_, and are handed out by read() as far as allowance() permits, each also appended to raw_.
 * A refusal or a drop makes later reads fail; after a refusal the owner calls answerRefusal(),
 * which writes to the socket directly and not through write().
 */
#include "PlatformServer/RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform_server {

namespace {

using Clock = std::chrono::steady_clock;

const auto kWriteTimeout = std::chrono::seconds(5);
// How long a refused request's connection is still read, and the bytes dropped, after the answer.
const auto kLinger = std::chrono::seconds(2);
const char kHeadEnd[] = "\r\n\r\n";

const char* reasonOf(int status) {
    switch (status) {
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Bad Request";
    }
}

}  // namespace

// The deadline runs from `started`, so time spent on the connection before the stream was made
// counts too.
RequestStream::RequestStream(int sock, const RequestLimits& limits, int stopFd, std::string alreadyRead,
                             Clock::time_point started)
    : sock_(sock),
      read_(std::move(alreadyRead)),
      limits_(limits),
      stopFd_(stopFd),
      deadline_(started + limits.timeout) {}

std::string refusalAnswer(int status) {
    const std::string line = std::to_string(status) + " " + reasonOf(status);
    const std::string page = "<html><body><h1>" + line + "</h1></body></html>";
    return "HTTP/1.1 " + line + "\r\nConnection: close\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(page.size()) + "\r\n\r\n" + page;
}

bool RequestStream::is_readable() const {
    // Bytes already taken from the socket are looked at first, as a poll would not report them.
    return pos_ < end_ || readPos_ < read_.size() ||
           (!refusal_ && !dropped_ && waitUntil(POLLIN, deadline_) == Wait::Ready);
}

bool RequestStream::is_writable() const {
    // A refused stream calls itself writable so that the parser goes on to write(), which swallows
    // its answer.
    return !dropped_ && (refusal_ || waitUntil(POLLOUT, Clock::now() + kWriteTimeout) == Wait::Ready);
}

ssize_t RequestStream::read(char* ptr, size_t size) {
    if (refusal_ || dropped_) return -1;
    // Asked before fill(), so that a request at its limit is refused without waiting for more
    // bytes.
    size_t n = allowance();
    if (n == 0) return -1;
    if (pos_ == end_) {
        const ssize_t filled = fill();
        if (filled <= 0) return filled;
    }
    // Bounded by the limit, the caller's room and what is buffered; a short read is normal here.
    n = std::min({n, size, end_ - pos_});
    if (headEnd_ == std::string::npos) {
        // No byte past the head's blank line is handed out with the head: the body is counted
        // from its first byte.
        for (size_t i = 0; i < n; ++i) {
            const char c = buffer_[pos_ + i];
            // After a mismatch a '\r' may itself begin the blank line, so the count falls to 1,
            // not 0: "\r\n\r\r\n\r\n" counts 1, 2, 3, 1, 2, 3, 4.
            headMatch_ = c == kHeadEnd[headMatch_] ? headMatch_ + 1 : (c == '\r' ? 1 : 0);
            if (headMatch_ == 4) {
                n = i + 1;
                // raw_ does not hold these bytes yet: with 100 kept and n at 20 the head ends at
                // 120.
                headEnd_ = raw_.size() + n;
                break;
            }
        }
    }
    std::memcpy(ptr, buffer_.data() + pos_, n);
    raw_.append(ptr, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
    if (dropped_) return -1;
    // A refused request is answered by answerRefusal(), not by the parser.
    if (refusal_) return static_cast<ssize_t>(size);
    if (waitUntil(POLLOUT, Clock::now() + kWriteTimeout) != Wait::Ready) return -1;
    ssize_t n;
    // MSG_NOSIGNAL makes a send to a closed connection fail with an error instead of raising
    // SIGPIPE, which would end the process by default.
    do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    address(false, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    address(true, ip, port);
}

void RequestStream::refuse(int status) {
    if (!refusal_) refusal_ = status;
}

void RequestStream::answerRefusal() {
    if (!refusal_ || dropped_) return;
    const std::string reply = refusalAnswer(refusal_);
    for (size_t sent = 0; sent < reply.size();) {
        if (waitUntil(POLLOUT, Clock::now() + kWriteTimeout) != Wait::Ready) return;
        const ssize_t n = ::send(sock_, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
    ::shutdown(sock_, SHUT_WR);
    // One end time for the whole loop, so a client that keeps sending cannot lengthen it; the end
    // of its data or an error ends the loop sooner.
    const auto until = Clock::now() + kLinger;
    while (waitUntil(POLLIN, until) == Wait::Ready && ::recv(sock_, buffer_.data(), buffer_.size(), 0) > 0) {
    }
}

void RequestStream::drop() {
    // The descriptor is shut down but stays open; this class does not close it.
    dropped_ = true;
    ::shutdown(sock_, SHUT_RDWR);
}

RequestStream::Wait RequestStream::waitUntil(short events, Clock::time_point until) const {
    pollfd fds[2] = {{sock_, events, 0}, {stopFd_, POLLIN, 0}};
    const nfds_t count = stopFd_ >= 0 ? 2 : 1;
    for (;;) {
        // Worked out anew each round, so an interrupted poll does not lengthen the wait. Rounded
        // up, since 0.4 ms left would otherwise become 0 and count as timed out.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return Wait::TimedOut;
        const int n = ::poll(fds, count, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (n < 0 && errno == EINTR) continue;
        // A stop goes before readiness when both are reported.
        if (count == 2 && fds[1].revents) return Wait::Stopped;
        // A poll error is left to the next recv or send to report.
        if (n != 0) return Wait::Ready;
    }
}

// Called when buffer_ is used up (pos_ equals end_), so overwriting it loses nothing. When the
// client has ended its side this gives 0 and the buffer stays empty.
ssize_t RequestStream::fill() {
    if (readPos_ < read_.size()) {
        const size_t n = std::min(buffer_.size(), read_.size() - readPos_);
        std::memcpy(buffer_.data(), read_.data() + readPos_, n);
        readPos_ += n;
        pos_ = 0;
        end_ = n;
        return static_cast<ssize_t>(n);
    }
    switch (waitUntil(POLLIN, deadline_)) {
        case Wait::TimedOut:
            refuse(408);
            return -1;
        case Wait::Stopped:
            // No refusal is set, so answerRefusal() will have nothing to send.
            return -1;
        case Wait::Ready:
            break;
    }
    ssize_t n;
    do n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        pos_ = 0;
        end_ = static_cast<size_t>(n);
    }
    return n;
}

// How many more bytes the request may take: the rest of the head's limit until its blank line is
// read, then the rest of the body's. None, and the request refused, once a limit is reached.
size_t RequestStream::allowance() {
    if (headEnd_ == std::string::npos) {
        if (raw_.size() >= limits_.maxHeadBytes) refuse(431);
        return refusal_ ? 0 : limits_.maxHeadBytes - raw_.size();
    }
    const size_t body = raw_.size() - headEnd_;
    // Checked when the parser asks for more, so a body of exactly the limit passes if no further
    // read follows.
    if (body >= limits_.maxBodyBytes) refuse(413);
    return refusal_ ? 0 : limits_.maxBodyBytes - body;
}

void RequestStream::address(bool local, std::string& ip, int& port) const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    const int rc = local ? getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &len)
                         : getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &len);
    // On failure ip and port stay as the caller gave them.
    if (rc != 0) return;
    char text[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(a.sin_port);
}

}  // namespace platform_server
