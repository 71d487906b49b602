#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <string>

#include "PlatformServer/RequestLimits.h"

namespace platform_server {

// One connection's socket, read for one request. Reads are buffered, and the bytes handed to the
// HTTP parser are kept: the request as it arrived. A request that outgrows its limits, or has not
// arrived whole by its deadline, is refused: from then on reads fail and writes go nowhere (so the
// parser's own error answer is not sent), and the owner answers with answerRefusal().
class RequestStream final : public httplib::Stream {
public:
    // stopFd becomes readable when the server stops: every wait then ends at once. `alreadyRead`
    // holds the bytes taken from the socket already, `started` when the connection came.
    RequestStream(int sock, const RequestLimits& limits, int stopFd, std::string alreadyRead = {},
                  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

    // The request line, headers and body read so far, byte for byte.
    const std::string& raw() const { return raw_; }

    // Refuses the request with that status (408, 413 or 431); the first refusal stands.
    void refuse(int status);
    int refusal() const { return refusal_; }
    // Writes the refusal's answer and closes gently: what the client still sends is read and
    // dropped for a short while, so that it reads the answer rather than a reset connection.
    void answerRefusal();

    // Closes the connection without an answer.
    void drop();

private:
    enum class Wait { Ready, TimedOut, Stopped };
    Wait waitUntil(short events, std::chrono::steady_clock::time_point until) const;
    ssize_t fill();
    size_t allowance();
    void address(bool local, std::string& ip, int& port) const;

    int sock_;
    std::string read_;  // taken from the socket before the stream began
    size_t readPos_ = 0;
    RequestLimits limits_;
    int stopFd_;
    std::chrono::steady_clock::time_point deadline_;
    std::array<char, 16 * 1024> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    std::string raw_;
    size_t headEnd_ = std::string::npos;  // size of the head in raw_, once its blank line is read
    int headMatch_ = 0;                   // bytes of "\r\n\r\n" matched at the end of raw_
    int refusal_ = 0;
    bool dropped_ = false;
};

// The whole answer of a refusal (408, 413 or 431): status line, header fields and a short page.
std::string refusalAnswer(int status);

}  // namespace platform_server
