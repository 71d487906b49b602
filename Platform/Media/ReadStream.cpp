/*
 * Runs one libcurl transfer without a thread of its own. open prepares the handles, and the
 * transfer then moves when dispatchOne calls perform, which lets onData append to data_. The
 * client is told of the bytes, takes them with read, and hears of the end or an error once data_
 * is empty. Between dispatches waitForActivity sleeps on the network or on a condition variable,
 * and wakeUp ends either sleep.
 */
#include "Platform/Media/ReadStream.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "Platform/Foundation/Url.h"

namespace media {

namespace {
// libcurl's global set-up must run before other use and not concurrently, hence the once flag.
void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
CURL* easyOf(void* p) {
    return static_cast<CURL*>(p);
}
CURLM* multiOf(void* p) {
    return static_cast<CURLM*>(p);
}
}  // namespace

std::shared_ptr<ReadStream> ReadStream::createForHTTPGet(const std::string& url) {
    ns::Url u = ns::Url::parse(url);
    if ((u.scheme != "http" && u.scheme != "https") || u.host.empty()) return nullptr;
    std::shared_ptr<ReadStream> s(new ReadStream());
    s->url_ = url;
    return s;
}

ReadStream::~ReadStream() {
    close();
}

bool ReadStream::setShouldAutoRedirect(bool follow) {
    if (open_) return false;
    redirect_ = follow;
    return true;
}

void ReadStream::useSystemProxySettings() {
    proxy_ = true;
}

// Sets up the transfer without sending anything yet. A stream opens once: after close it cannot be
// opened again.
bool ReadStream::open() {
    if (open_ || closed_) return false;
    initCurl();
    CURL* e = curl_easy_init();
    CURLM* m = curl_multi_init();
    if (!e || !m) {
        if (e) curl_easy_cleanup(e);
        if (m) curl_multi_cleanup(m);
        return false;
    }
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, redirect_ ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 16L);
    // Keeps libcurl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &ReadStream::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    std::string noProxy = "localhost,127.0.0.1,::1";
    if (proxy_) {
        const char* env = std::getenv("no_proxy");
        if (!env) env = std::getenv("NO_PROXY");
        if (env && *env) noProxy = std::string(env) + "," + noProxy;
    } else {
        // An empty proxy string turns proxies off, even those named in the environment.
        curl_easy_setopt(e, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    if (curl_multi_add_handle(m, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        curl_multi_cleanup(m);
        return false;
    }
    easy_ = e;
    multi_ = m;
    open_ = true;
    return true;
}

size_t ReadStream::onData(char* ptr, size_t size, size_t n, void* self) {
    auto* s = static_cast<ReadStream*>(self);
    s->data_.insert(s->data_.end(), ptr, ptr + size * n);
    // Must equal the number of bytes offered; libcurl takes any other value as a write failure and
    // aborts.
    return size * n;
}

bool ReadStream::setClient(unsigned events, Client client) {
    events_ = events;
    client_ = std::move(client);
    return true;
}

// Needs the stream to be held by a shared_ptr; the loop keeps a share until it is unscheduled.
void ReadStream::scheduleWithRunLoop(ThreadRunLoop& loop) {
    loop.addSource(shared_from_this());
}

void ReadStream::unscheduleFromRunLoop(ThreadRunLoop& loop) {
    loop.removeSource(this);
}

bool ReadStream::hasBytesAvailable() const {
    return readPos_ < data_.size();
}

// Zero also means that nothing has arrived yet, so it does not by itself prove the end. Bytes held
// when a transfer fails are still handed out before -1. With 10 bytes held and max 4, calls return
// 4, 4 and 2, and the store is then reset.
long ReadStream::read(uint8_t* buffer, size_t max) {
    if (!open_) return -1;
    size_t n = std::min(max, data_.size() - readPos_);
    if (n == 0) return finished_ && result_ != CURLE_OK ? -1 : 0;
    std::memcpy(buffer, data_.data() + readPos_, n);
    readPos_ += n;
    if (readPos_ == data_.size()) {
        data_.clear();
        readPos_ = 0;
    }
    // Allows the next bytes event, whether for the remainder or for new data.
    signalled_ = false;
    return long(n);
}

// Does what can be done without blocking. The status code is fetched on completion, so statusCode
// is 0 until then.
void ReadStream::perform() {
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        finished_ = true;
        result_ = msg->data.result;
        curl_easy_getinfo(easyOf(easy_), CURLINFO_RESPONSE_CODE, &status_);
    }
}

bool ReadStream::dispatchOne() {
    if (!open_ || closed_ || !client_) return false;
    // The network is not touched while unread bytes are held, so a slow client holds back the
    // transfer instead of growing data_.
    if (!hasBytesAvailable() && !finished_) perform();
    if (hasBytesAvailable()) {
        if (signalled_ || !(events_ & hasBytesAvailableEvent)) return false;
        // Set before the call, because a read inside the client clears it and so earns a further
        // event.
        signalled_ = true;
        client_(*this, hasBytesAvailableEvent);
        return true;
    }
    if (finished_ && !reported_) {
        // The end or the error is handled once, even if the client did not ask for that event.
        reported_ = true;
        Event e = result_ == CURLE_OK ? endEncounteredEvent : errorOccurredEvent;
        if (events_ & e) client_(*this, e);
        return true;
    }
    return false;
}

void ReadStream::waitForActivity(double seconds) {
    if (open_ && !closed_ && !finished_ && !hasBytesAvailable()) {
        // The extra millisecond keeps a short wait from being cut to 0 and spinning: 0.0004 s
        // becomes 1 ms.
        curl_multi_poll(multiOf(multi_), nullptr, 0, int(seconds * 1000) + 1, nullptr);
        return;
    }
    std::unique_lock lock(waitMutex_);
    // Used when there is nothing to expect from the network. The flag makes a wake-up that came
    // before the wait end it at once.
    waitCv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return wake_; });
    wake_ = false;
}

void ReadStream::wakeUp() {
    // Shared with close, so that the multi handle cannot be freed while it is being woken.
    std::lock_guard lock(waitMutex_);
    if (multi_) curl_multi_wakeup(multiOf(multi_));
    wake_ = true;
    waitCv_.notify_all();
}

void ReadStream::close() {
    if (closed_) return;
    closed_ = true;
    client_ = nullptr;
    std::lock_guard lock(waitMutex_);
    if (multi_) {
        // libcurl wants the easy handle detached before either handle is cleaned up.
        curl_multi_remove_handle(multiOf(multi_), easyOf(easy_));
        curl_easy_cleanup(easyOf(easy_));
        curl_multi_cleanup(multiOf(multi_));
    }
    easy_ = multi_ = nullptr;
}

int ReadStream::errorCode() const {
    return finished_ ? result_ : 0;
}

long ReadStream::statusCode() const {
    return status_;
}

}  // namespace media
