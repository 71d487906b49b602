#include "PlatformServer/WireServer.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>

#include "PlatformServer/HeadGate.h"
#include "PlatformServer/WorkerPool.h"

namespace platform_server {

namespace {

// Enough for the client's parallel downloads and calls besides many slow connections.
const size_t kWorkers = 32;

thread_local RequestStream* current = nullptr;

}  // namespace

// The workers of one listening loop and the gate in front of them: a connection the gate hands over
// is served by a worker.
class WireServer::ConnectionQueue final : public httplib::TaskQueue {
public:
    explicit ConnectionQueue(WireServer& server)
        : pool_(kWorkers),
          gate_(server.limits_,
                [this, &server](int sock, std::string alreadyRead, HeadGate::Clock::time_point started) {
                    pool_.enqueue([&server, sock, bytes = std::move(alreadyRead), started]() mutable {
                        server.serve(sock, std::move(bytes), started);
                    });
                }) {}

    void enqueue(std::function<void()> job) override { pool_.enqueue(std::move(job)); }
    void shutdown() override {
        gate_.stop();
        pool_.shutdown();
    }
    HeadGate& gate() { return gate_; }

private:
    WorkerPool pool_;
    HeadGate gate_;
};

WireServer::WireServer(const RequestLimits& limits)
    : limits_(limits), stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    new_task_queue = [this] {
        auto* queue = new ConnectionQueue(*this);
        queue_ = queue;
        return queue;
    };
    // A body declared longer than the limit is refused before it is read.
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        const std::string declared = req.get_header_value("Content-Length");
        unsigned long long length = 0;
        const auto [end, error] = std::from_chars(declared.data(), declared.data() + declared.size(), length);
        if (current && !declared.empty() &&
            (error == std::errc::result_out_of_range ||
             (error == std::errc() && length > limits_.maxBodyBytes))) {
            current->refuse(413);
            return HandlerResponse::Handled;
        }
        return HandlerResponse::Unhandled;
    });
}

int WireServer::bindLoopback(int port) {
    int listening = -1;
    set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    const int bound =
        port == 0 ? bind_to_any_port("127.0.0.1") : (bind_to_port("127.0.0.1", port) ? port : -1);
    // cpp-httplib listens with a queue of 5 connections: the client of a burst beyond it would wait a
    // second for its SYN to be sent again.
    if (bound > 0 && listening >= 0) ::listen(listening, SOMAXCONN);
    set_socket_options(httplib::default_socket_options);
    return bound;
}

WireServer::~WireServer() {
    if (stopFd_ >= 0) ::close(stopFd_);
}

void WireServer::startConnections() {
    uint64_t count = 0;
    while (::read(stopFd_, &count, sizeof count) > 0) {
    }
}

void WireServer::stopConnections() {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(stopFd_, &one, sizeof one);
}

RequestStream* WireServer::currentStream() {
    return current;
}

// Runs on a worker for each new connection: the gate serves it once its head is there.
bool WireServer::process_and_close_socket(socket_t sock) {
    const auto started = std::chrono::steady_clock::now();
    std::string alreadyRead;
    if (queue_.load()->gate().admit(sock, started, alreadyRead)) serve(sock, std::move(alreadyRead), started);
    return true;
}

void WireServer::serve(int sock, std::string alreadyRead, std::chrono::steady_clock::time_point started) {
    {
        RequestStream stream(sock, limits_, stopFd_, std::move(alreadyRead), started);
        current = &stream;
        bool closed = false;
        process_request(stream, true, closed, [](httplib::Request&) {});
        current = nullptr;
        stream.answerRefusal();
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

}  // namespace platform_server
