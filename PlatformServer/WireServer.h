#pragma once

#include <httplib.h>

#include <atomic>
#include <string>

#include "PlatformServer/RequestLimits.h"
#include "PlatformServer/RequestStream.h"

namespace platform_server {

// cpp-httplib's server with our own connection handling: one request per connection, read through
// a RequestStream under the limits, by a fixed set of workers. A connection takes a worker only once
// its request head has arrived (a HeadGate holds it until then), so that clients holding
// connections open leave the workers to the others; a slow body is bounded by the request deadline.
class WireServer final : public httplib::Server {
public:
    explicit WireServer(const RequestLimits& limits);
    ~WireServer() override;

    // Binds to 127.0.0.1 (port 0: any free port) with room for bursts of connections; the port, or
    // -1 when it cannot.
    int bindLoopback(int port);

    // Before listening: connections are served. After httplib's stop(): every wait of a connection
    // still open ends at once, and connections still queued are closed unserved.
    void startConnections();
    void stopConnections();

    // The stream of the request that the calling thread serves; null outside a handler.
    static RequestStream* currentStream();

private:
    class ConnectionQueue;
    bool process_and_close_socket(socket_t sock) override;
    void serve(int sock, std::string alreadyRead, std::chrono::steady_clock::time_point started);

    RequestLimits limits_;
    int stopFd_;                                    // an eventfd, readable while connections are stopped
    std::atomic<ConnectionQueue*> queue_{nullptr};  // of the listening loop that runs
};

}  // namespace platform_server
