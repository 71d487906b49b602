#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent in this order after the Host line; the client adds no Accept, Expect or User-Agent
    // of its own. An empty value is sent as an empty header, not dropped.
    Headers headers;
    std::string body;
    double timeout = 60;  // seconds for the whole exchange
    // The most bytes of the reply's body taken; a longer body fails the exchange. 0: no bound.
    size_t maxBodyBytes = 0;
};

struct HttpResponse {
    int status = 0;
    Headers headers;  // of the final reply, in arrival order
    std::string body;
    std::string charset;  // from the reply's Content-Type, empty when it names none

    // First header of that name (case-insensitive), or the empty text.
    std::string header(std::string_view name) const;
    // The body decoded from its charset (UTF-8 when none is named) into UTF-8; absent when the
    // body is empty or cannot be decoded in that charset.
    std::optional<std::string> text() const;
};

// Either a completed exchange (whatever its HTTP status) or a transport failure.
struct HttpResult {
    std::optional<HttpResponse> response;
    std::string failure;  // what went wrong when there is no response

    bool completed() const { return response.has_value(); }
};

// Synchronous HTTP on the calling thread (libcurl). Redirects are followed over http and https.
class HttpClient {
public:
    static HttpResult send(const HttpRequest& request);
};

// Takes one line of a reply's head as it arrives: "Name: value" adds a header, a status line starts
// a new reply (after a redirect or an interim reply), anything else is passed over.
void readHeaderLine(HttpResponse& response, std::string_view line);

// The charset parameter of a Content-Type value, unquoted; empty when there is none.
std::string charsetOf(std::string_view contentType);

// Converts bytes in the named charset to UTF-8; absent when they cannot be decoded.
std::optional<std::string> decodeToUtf8(std::string_view bytes, const std::string& charset);

}  // namespace net
