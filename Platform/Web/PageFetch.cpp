/*
 * Gets a page's text from disk or over HTTP, chosen by the scheme of its address, and blocks the
 * calling thread meanwhile. Failures of either way come back as an error in the FetchedPage, with
 * codes shared where the cause is the same.
 */
#include "Platform/Web/PageFetch.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Foundation/Url.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UIKit/WebEngine.h"
#include "Platform/Web/WebAddress.h"

namespace web {

namespace {

// TooLarge gives -1103, the code fetchFile uses for a file over the limit; a failure without a
// case of its own gives -1.
int errorCodeOf(net::HttpFailure failure) {
    switch (failure) {
        case net::HttpFailure::TimedOut:
            return -1001;
        case net::HttpFailure::CannotConnect:
            return -1004;
        case net::HttpFailure::ConnectionLost:
            return -1005;
        case net::HttpFailure::TooManyRedirects:
            return -1007;
        case net::HttpFailure::TooLarge:
            return -1103;
        default:
            return -1;
    }
}

FetchedPage fetchFile(const std::string& url, const PageLimits& limits) {
    FetchedPage page{url, {}, {}};
    // The path is decoded before it reaches the disk: /a%20b.html names the file "a b.html".
    auto path = ns::percentDecode(ns::Url::parse(url).path);
    std::error_code ec;
    if (!path || path->empty() || !std::filesystem::is_regular_file(*path, ec)) {
        page.error = ui::webLoadError(-1100);
        return page;
    }
    // A file of exactly maxBytes passes. On failure file_size returns its largest value, so a file
    // whose size cannot be read is refused here too.
    if (std::filesystem::file_size(*path, ec) > limits.maxBytes) {
        page.error = ui::webLoadError(-1103);
        return page;
    }
    std::ifstream in(*path, std::ios::binary);
    page.html.assign(std::istreambuf_iterator<char>(in), {});
    // The iterators read the buffer directly, so a failed stream without end-of-file here means
    // that the file did not open.
    if (!in && !in.eof()) page.error = ui::webLoadError(-1100);
    return page;
}

FetchedPage fetchHttp(const std::string& url, const PageLimits& limits) {
    net::HttpRequest request;
    request.url = url;
    request.headers = {{"Accept", "text/html,application/xhtml+xml,*/*"}};
    request.timeout = limits.timeout;
    request.maxBodyBytes = limits.maxBytes;
    net::HttpResult result = net::HttpClient::send(request);
    FetchedPage page{url, {}, {}};
    // The response is dereferenced only once the exchange has completed.
    if (!result.completed()) {
        page.error = ui::webLoadError(errorCodeOf(result.failureKind));
        return page;
    }
    const net::HttpResponse& response = *result.response;
    // The reply's address replaces the requested one even when the status is an error; relative
    // links are later resolved against it.
    if (!response.url.empty()) page.url = response.url;
    if (response.status >= 400) {
        page.error = ui::webLoadError(-1011);
        return page;
    }
    // When text() yields nothing, the body's bytes are used as they came.
    page.html = response.text().value_or(response.body);
    return page;
}

}  // namespace

FetchedPage fetchPage(const std::string& url, const PageLimits& limits) {
    std::string scheme = schemeOf(url);
    if (scheme == "file") return fetchFile(url, limits);
    if (scheme == "http" || scheme == "https") return fetchHttp(url, limits);
    return {url, {}, ui::webLoadError(-1002)};
}

}  // namespace web
