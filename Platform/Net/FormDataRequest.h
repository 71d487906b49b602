#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/HttpClient.h"

namespace net {

// An HTML form upload (ASIFormDataRequest): a POST whose body is multipart/form-data in UTF-8, the
// text fields first in the order added, then the files. Sent on a worker thread; the result comes
// on the main queue, unless the request was cancelled first.
class FormDataRequest : public std::enable_shared_from_this<FormDataRequest> {
public:
    using Finished = std::function<void(const HttpResponse& response)>;
    // A transport failure, with whatever body had arrived (usually none).
    using Failed = std::function<void(const HttpResult& result)>;

    // The address is percent-escaped as UTF-8.
    static std::shared_ptr<FormDataRequest> create(const std::string& url);

    void addPostValue(const std::string& name, const std::string& value);
    void addData(const std::string& name, std::string bytes, const std::string& fileName,
                 const std::string& contentType);

    const std::string& url() const { return url_; }
    const std::string& boundary() const { return boundary_; }
    std::string contentType() const;
    std::string body() const;

    void startAsynchronous(Finished finished, Failed failed);
    // Drops the handlers: nothing is told of a request still under way.
    void clearDelegatesAndCancel();
    bool isCancelled() const { return cancelled_->load(); }

private:
    struct Part {
        std::string name;
        std::string bytes;
        std::string fileName;  // empty for a text field
        std::string contentType;
    };

    std::string url_;
    std::string boundary_;
    std::vector<Part> fields_, files_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace net
