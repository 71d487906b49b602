#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace net {

// One queued file download: the body goes to the temporary file and, once complete, is moved to
// the destination. With resumption allowed, a temporary file left by an earlier try is continued
// (a ranged GET) instead of fetched again.
struct DownloadRequest {
    std::string url;
    std::filesystem::path temporaryFileDownloadPath;
    std::filesystem::path downloadDestinationPath;
    bool allowResumeForFileDownloads = false;
    ns::Value userInfo;
};

// A queue of HTTP downloads that run on worker threads once the queue has been started. Each
// request tells its delegate, on the main thread, that it finished (the file is in place) or
// failed; a cancelled request tells nothing. Use it from the main thread.
class HttpRequestQueue : public std::enable_shared_from_this<HttpRequestQueue> {
public:
    using Delegate = std::function<void(const DownloadRequest& request)>;

    static std::shared_ptr<HttpRequestQueue> create() { return std::make_shared<HttpRequestQueue>(); }

    // Cancels every request and forgets them; the queue stops until go().
    void reset();
    void setShowAccurateProgress(bool accurate) { showAccurateProgress_ = accurate; }
    bool showAccurateProgress() const { return showAccurateProgress_; }
    // Starts the queued requests, and every request added later at once.
    void go();
    bool isRunning() const { return running_; }

    void addOperation(DownloadRequest request, Delegate finished, Delegate failed);
    // The user information of the requests that have not ended, in the order they were added.
    std::vector<ns::Value> operations() const;
    // Cancels, without telling their delegates, the requests whose user information matches.
    void cancelOperations(const std::function<bool(const ns::Value& userInfo)>& matches);

private:
    struct Operation {
        DownloadRequest request;
        Delegate finished;
        Delegate failed;
        std::atomic<bool> cancelled{false};
    };
    void start(const std::shared_ptr<Operation>& operation);
    void ended(const std::shared_ptr<Operation>& operation);
    static bool download(const DownloadRequest& request);

    bool showAccurateProgress_ = false;
    bool running_ = false;
    std::vector<std::shared_ptr<Operation>> operations_;
};

}  // namespace net
