#pragma once

#include <httplib.h>

#include "PlatformServer/RequestLimits.h"
#include "PlatformServer/RequestStream.h"

namespace platform_server {

// cpp-httplib's server with our own connection handling: one request per connection, read through
// a RequestStream under the limits, by a fixed set of workers (so that a few slow clients, each
// bounded by the request deadline, leave the others served).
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
    bool process_and_close_socket(socket_t sock) override;

    RequestLimits limits_;
    int stopFd_;  // an eventfd, readable while connections are stopped
};

}  // namespace platform_server
