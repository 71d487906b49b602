#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Media/ThreadRunLoop.h"

namespace media {

// An HTTP/1.1 GET read as a stream (libcurl): opened, scheduled on a thread's run loop, it tells
// its client when bytes are available, when the body has ended and when the transfer failed; the
// client reads the bytes in pieces of its choice. The body is delivered whatever the status code.
// HTTPS is checked with the system's certificate authorities and host name; proxies come from the
// environment (http_proxy, https_proxy, no_proxy), and the loopback addresses never use one.
class ReadStream : public RunLoopSource, public std::enable_shared_from_this<ReadStream> {
public:
    enum Event : unsigned { hasBytesAvailableEvent = 2, errorOccurredEvent = 8, endEncounteredEvent = 16 };
    using Client = std::function<void(ReadStream&, Event)>;

    // nullptr unless the address is an http or https URL with a host.
    static std::shared_ptr<ReadStream> createForHTTPGet(const std::string& url);
    ~ReadStream() override;

    // Follow redirects (to http or https only); false when the stream is already open.
    bool setShouldAutoRedirect(bool follow);
    void useSystemProxySettings();
    // Starts the transfer; false when it cannot be set up.
    bool open();
    bool setClient(unsigned events, Client client);
    void scheduleWithRunLoop(ThreadRunLoop& loop);
    void unscheduleFromRunLoop(ThreadRunLoop& loop);
    bool hasBytesAvailable() const;
    // Up to max bytes; 0 at the end of the body; -1 after an error.
    long read(uint8_t* buffer, size_t max);
    void close();
    // The libcurl result of a failed transfer, 0 otherwise.
    int errorCode() const;
    long statusCode() const;

    bool dispatchOne() override;
    void waitForActivity(double seconds) override;
    void wakeUp() override;

private:
    ReadStream() = default;
    static size_t onData(char* ptr, size_t size, size_t n, void* self);
    void perform();

    std::string url_;
    bool redirect_ = false;
    bool proxy_ = false;
    void* easy_ = nullptr;
    void* multi_ = nullptr;
    bool open_ = false;
    bool closed_ = false;
    unsigned events_ = 0;
    Client client_;
    std::vector<uint8_t> data_;
    size_t readPos_ = 0;
    bool signalled_ = false;  // the client heard of the bytes now held and has not read since
    bool finished_ = false;
    bool reported_ = false;
    int result_ = 0;
    long status_ = 0;
    mutable std::mutex waitMutex_;
    std::condition_variable waitCv_;
    bool wake_ = false;
};

}  // namespace media
