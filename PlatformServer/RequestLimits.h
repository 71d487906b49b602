#pragma once

#include <chrono>
#include <cstddef>

namespace platform_server {

// What one request may take. A request over a limit is answered with the status that names it and
// the connection is closed. The defaults fit the client's traffic: SOAP calls of a few KB, picture
// uploads of some MB.
struct RequestLimits {
    size_t maxHeadBytes = 16 * 1024;              // request line and headers; more: 431
    size_t maxBodyBytes = 16 * 1024 * 1024;       // the body as sent; more: 413
    std::chrono::milliseconds timeout{10000};     // from the start until the request has arrived whole; 408
    std::chrono::milliseconds headTimeout{3000};  // from the start until the head has arrived; 408
};

}  // namespace platform_server
