/*
 * Gathers text fields and files, joins them into one multipart/form-data body and posts it through
 * HttpClient. The body is built on the calling thread when the request starts, so parts added
 * after that are not sent. A detached task does the transfer and posts its outcome to the main run
 * loop, where one of the two handlers is called. The tasks hold copies of what they need and share
 * the cancellation flag, so they do not touch the request object.
 */
#include "Platform/Net/FormDataRequest.h"

#include <random>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Url.h"

namespace net {

namespace {

// The random digits make it unlikely that the boundary turns up inside a part, where it would end
// that part early.
std::string randomBoundary() {
    static const char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string out = "0xKhTmLbOuNdArY-";
    for (int i = 0; i < 16; ++i) out += kHex[device() % 16];
    return out;
}

}  // namespace

std::shared_ptr<FormDataRequest> FormDataRequest::create(const std::string& url) {
    auto request = std::make_shared<FormDataRequest>();
    request->url_ = ns::percentEncode(url);
    request->boundary_ = randomBoundary();
    return request;
}

void FormDataRequest::addPostValue(const std::string& name, const std::string& value) {
    fields_.push_back({name, value, {}, {}});
}

void FormDataRequest::addData(const std::string& name, std::string bytes, const std::string& fileName,
                              const std::string& contentType) {
    files_.push_back({name, std::move(bytes), fileName, contentType});
}

std::string FormDataRequest::contentType() const {
    return "multipart/form-data; charset=utf-8; boundary=" + boundary_;
}

// With boundary B and one text field a=1 the result is --B, the Content-Disposition line, an empty
// line, 1, and --B-- on a line of its own.
std::string FormDataRequest::body() const {
    std::string out = "--" + boundary_ + "\r\n";
    // The leading line break belongs to the delimiter, not to the bytes of the part before it.
    const std::string separator = "\r\n--" + boundary_ + "\r\n";
    bool first = true;
    for (const auto* parts : {&fields_, &files_}) {
        for (const Part& part : *parts) {
            if (!first) out += separator;
            first = false;
            out += "Content-Disposition: form-data; name=\"" + part.name + "\"";
            if (!part.fileName.empty())
                out += "; filename=\"" + part.fileName + "\"\r\nContent-Type: " + part.contentType;
            out += "\r\n\r\n" + part.bytes;
        }
    }
    out += "\r\n--" + boundary_ + "--\r\n";
    return out;
}

void FormDataRequest::startAsynchronous(Finished finished, Failed failed) {
    HttpRequest request;
    request.method = "POST";
    request.url = url_;
    request.headers = {{"Content-Type", contentType()}};
    request.body = body();
    ns::RunLoop::main().detach([request = std::move(request), cancelled = cancelled_,
                                finished = std::move(finished), failed = std::move(failed)] {
        HttpResult result = HttpClient::send(request);
        ns::RunLoop::main().post([result = std::move(result), cancelled, finished, failed] {
            // Read on the main loop right before the handlers, so a cancel made there still
            // silences a reply that has already arrived.
            if (cancelled->load()) return;
            if (result.completed()) {
                if (finished) finished(*result.response);
            } else if (failed) {
                failed(result);
            }
        });
    });
}

void FormDataRequest::clearDelegatesAndCancel() {
    // The transfer itself runs on to its end; the flag is looked at only afterwards.
    cancelled_->store(true);
}

}  // namespace net
