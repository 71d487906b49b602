/*
 * Runs file downloads on detached tasks and reports each outcome on the main run loop. Operations
 * wait in a list until go starts them; from then on a new one starts as soon as it is added. The
 * list belongs to the main thread, while a download works only on its own operation, so the
 * cancelled flag alone silences a task already under way.
 */
#include "Platform/Net/HttpRequestQueue.h"

#include <algorithm>
#include <fstream>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"

namespace net {

void HttpRequestQueue::reset() {
    // Tasks under way keep their operation alive, so clearing the list alone would not silence
    // them.
    for (const auto& operation : operations_) operation->cancelled = true;
    operations_.clear();
    running_ = false;
}

void HttpRequestQueue::go() {
    // A second call would start the operations still in the list twice.
    if (running_) return;
    running_ = true;
    for (const auto& operation : operations_) start(operation);
}

void HttpRequestQueue::addOperation(DownloadRequest request, Delegate finished, Delegate failed) {
    auto operation = std::make_shared<Operation>();
    operation->request = std::move(request);
    operation->finished = std::move(finished);
    operation->failed = std::move(failed);
    operations_.push_back(operation);
    if (running_) start(operation);
}

std::vector<ns::Value> HttpRequestQueue::operations() const {
    std::vector<ns::Value> infos;
    for (const auto& operation : operations_) infos.push_back(operation->request.userInfo);
    return infos;
}

void HttpRequestQueue::cancelOperations(const std::function<bool(const ns::Value& userInfo)>& matches) {
    std::erase_if(operations_, [&](const std::shared_ptr<Operation>& operation) {
        if (!matches(operation->request.userInfo)) return false;
        operation->cancelled = true;
        return true;
    });
}

void HttpRequestQueue::start(const std::shared_ptr<Operation>& operation) {
    // The weak pointer lets the queue go away while a download runs; its delegate is still told
    // unless the operation was cancelled.
    std::weak_ptr<HttpRequestQueue> queue = weak_from_this();
    ns::RunLoop::main().detach([queue, operation] {
        const bool done = download(operation->request);
        ns::RunLoop::main().post([queue, operation, done] {
            // Removed before the delegate is called, so operations() no longer lists it there.
            if (auto q = queue.lock()) std::erase(q->operations_, operation);
            if (operation->cancelled) return;
            const auto& tell = done ? operation->finished : operation->failed;
            if (tell) tell(operation->request);
        });
    });
}

bool HttpRequestQueue::download(const DownloadRequest& request) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path& partial = request.temporaryFileDownloadPath;
    uintmax_t have = 0;
    if (request.allowResumeForFileDownloads && fs::is_regular_file(partial, ec))
        have = fs::file_size(partial, ec);
    // On an error file_size gives the largest possible number, which must not reach the Range
    // header.
    if (ec) have = 0;

    HttpRequest get;
    get.url = request.url;
    // With 1000 bytes on disk this asks for bytes=1000-, and the reply must then name a range
    // starting with bytes 1000-.
    if (have > 0) get.headers.emplace_back("Range", "bytes=" + std::to_string(have) + "-");
    const HttpResult result = HttpClient::send(get);
    if (!result.completed()) return false;
    const int status = result.response->status;
    // The rest of the file, to follow what is already there: a partial reply that starts where
    // the file ends. Any other 200 is the whole file.
    const bool rest =
        have > 0 && (status == 206 || status == 200) &&
        result.response->header("Content-Range").rfind("bytes " + std::to_string(have) + "-", 0) == 0;
    if (status != 200 && !rest) return false;
    {
        // Appending keeps the earlier bytes, truncating drops them when the whole file came. The
        // stream closes at the end of this block, before the rename.
        std::ofstream out(partial, std::ios::binary | (rest ? std::ios::app : std::ios::trunc));
        out.write(result.response->body.data(), static_cast<std::streamsize>(result.response->body.size()));
        if (!out) return false;
    }
    fs::rename(partial, request.downloadDestinationPath, ec);
    return !ec;
}

}  // namespace net
