/*
 * Performs one blocking HTTP exchange with libcurl and turns the outcome into either a response or
 * a failure text with its kind. While curl runs, its callbacks fill a Transfer on the sender's
 * stack: header lines go through readHeaderLine, body chunks are appended up to the caller's
 * limit. Once curl succeeds, the final address, status and charset are added, and the charset
 * later steers the iconv decoding in HttpResponse::text. A table of routes guarded by a mutex can
 * send chosen domains to another address and is consulted at the start of each send.
 */
#include "Platform/Net/HttpClient.h"

#include <curl/curl.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Url.h"

namespace net {

namespace {

void globalInit() {
    // Several threads may send their first request at once; call_once lets one of them initialise
    // curl while the others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isTokenChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// What the curl callbacks of one exchange share with send. tooLarge records that onBody itself
// stopped the transfer, which the curl code alone does not tell.
struct Transfer {
    HttpResponse response;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
};

HttpFailure failureOf(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
            return HttpFailure::CannotConnect;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return HttpFailure::ConnectionLost;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpFailure::TooManyRedirects;
        // curl reports this code whenever the body callback takes less than it was given, so the
        // flag separates the size limit from other causes.
        case CURLE_WRITE_ERROR:
            return tooLarge ? HttpFailure::TooLarge : HttpFailure::Other;
        default:
            return HttpFailure::Other;
    }
}

// With a limit of 10 and 8 bytes held, a chunk of 2 is taken, while a chunk of 3 would make 11 and
// is refused whole.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Taking less than was given ends the transfer with a write error.
    if (t->maxBodyBytes > 0 && t->response.body.size() + n > t->maxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->response.body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    readHeaderLine(static_cast<Transfer*>(user)->response, std::string_view(data, size * count));
    // The full size is returned even for a line that was passed over, since any other count would
    // make curl abort the transfer.
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

void readHeaderLine(HttpResponse& response, std::string_view line) {
    if (line.substr(0, 5) == "HTTP/") {
        // A new reply begins (after a redirect or an interim reply): keep only the last one's headers.
        response.headers.clear();
        response.body.clear();
        return;
    }
    // Only the first colon splits the line, so a value such as an address with a port keeps its
    // own colons.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view name = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
    // A field is a token, a colon and a value without line breaks or NUL; a line that is none
    // (a bare CR inside, a folded or broken line) is no header.
    if (name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar)) return;
    // Trimming has already removed the line break that ends the line, so a break found here lies
    // inside the value. The length 3 is given because the NUL would otherwise end the set of
    // characters.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return;
    response.headers.emplace_back(std::string(name), std::string(value));
}

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (equalsIgnoringCase(k, name)) return v;
    return {};
}

std::optional<std::string> HttpResponse::text() const {
    if (body.empty()) return std::nullopt;
    return decodeToUtf8(body, charset.empty() ? "UTF-8" : charset);
}

// For text/html; Charset="gbk" the search stops at the semicolon, splits the parameter at the
// equals sign, matches the name in either case and gives gbk without quotes. Parameters with
// another name or without an equals sign are skipped.
std::string charsetOf(std::string_view contentType) {
    size_t pos = 0;
    while ((pos = contentType.find(';', pos)) != std::string_view::npos) {
        // Steps past the semicolon just found; otherwise the next search would find the same one
        // again.
        ++pos;
        std::string_view param = contentType.substr(pos);
        param = param.substr(0, param.find(';'));
        size_t eq = param.find('=');
        if (eq == std::string_view::npos) continue;
        if (!equalsIgnoringCase(trim(param.substr(0, eq)), "charset")) continue;
        std::string_view value = trim(param.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

std::optional<std::string> decodeToUtf8(std::string_view bytes, const std::string& charset) {
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    // Four output bytes for each input byte leave ample room, and the 16 extra keep the buffer
    // from being empty: 10 bytes in give 56 out.
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* o = out.data();
    size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
            // The output is full, but iconv has already advanced its pointers past what it
            // converted. Growing the string may move its storage, so the write position is saved
            // as an offset and rebuilt before going on.
            if (errno == E2BIG) {
                size_t used = o - out.data();
                out.resize(out.size() * 2);
                o = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            ok = false;  // an invalid or incomplete sequence
            break;
        }
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    // Cuts off the unused tail of the buffer, which would otherwise be NUL bytes in the text.
    out.resize(o - out.data());
    // iconv passes UTF-8 sequences beyond U+10FFFF through; they are not text.
    if (!ns::isValidUtf8(out)) return std::nullopt;
    return out;
}

namespace {
bool hasHttpScheme(const std::string& url) {
    auto starts = [&](std::string_view scheme) {
        return url.size() > scheme.size() && equalsIgnoringCase(url.substr(0, scheme.size()), scheme);
    };
    return starts("http://") || starts("https://");
}
}  // namespace

namespace {

// The domain is kept in lower case, because connectTo compares it with a lowered host.
struct Route {
    std::string domain;
    std::string target;  // "address:port"
};

// Guards the routes, which may be changed while other threads are sending.
std::mutex routesMutex;
std::vector<Route> routes;

// curl's CONNECT_TO entry of the host of an address, when a route takes it.
std::optional<std::string> connectTo(const std::string& url) {
    std::string host = ns::Url::parse(url).host;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    std::lock_guard lock(routesMutex);
    for (const auto& r : routes) {
        bool under = host.size() > r.domain.size() &&
                     host.compare(host.size() - r.domain.size(), r.domain.size(), r.domain) == 0 &&
                     host[host.size() - r.domain.size() - 1] == '.';
        // The empty port between the two colons makes curl apply the entry to whatever port the
        // address uses. The first matching route wins, in the order they were added.
        if (host == r.domain || under) return host + "::" + r.target;
    }
    return std::nullopt;
}

}  // namespace

// Replaces an earlier route of the same domain instead of adding a second one. An empty address
// just removes the route.
void HttpClient::routeDomain(const std::string& domain, const std::string& address, int port) {
    std::string d = domain;
    std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return std::tolower(c); });
    std::lock_guard lock(routesMutex);
    routes.erase(std::remove_if(routes.begin(), routes.end(), [&](const Route& r) { return r.domain == d; }),
                 routes.end());
    if (!address.empty()) routes.push_back({d, address + ":" + std::to_string(port)});
}

HttpResult HttpClient::send(const HttpRequest& request) {
    globalInit();
    HttpResult result;
    // An address without its scheme (a service path with no base address set) would be taken as a
    // host name and looked up; it is no request at all.
    if (!hasHttpScheme(request.url)) {
        result.failure = "not an http or https address: " + request.url;
        result.failureKind = HttpFailure::Other;
        return result;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.failure = "the HTTP client could not be created";
        result.failureKind = HttpFailure::Other;
        return result;
    }
    CURL* c = curl.get();
    Transfer transfer;
    transfer.maxBodyBytes = request.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {0};

    // Exactly the caller's headers: curl's own Accept and Expect are removed, an empty value is
    // written with curl's "Name;" form so that it is sent rather than dropped.
    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) { list = curl_slist_append(list, line.c_str()); };
    bool hasAccept = false, hasExpect = false;
    for (const auto& [name, value] : request.headers) {
        append(value.empty() ? name + ";" : name + ": " + value);
        hasAccept = hasAccept || equalsIgnoringCase(name, "Accept");
        hasExpect = hasExpect || equalsIgnoringCase(name, "Expect");
    }
    if (!hasAccept) append("Accept:");
    // For larger uploads curl could otherwise announce the body with Expect: 100-continue and wait
    // for an interim reply before sending it.
    if (!hasExpect) append("Expect:");
    // Frees the list on every return from here on. curl does not copy it, so it has to live until
    // the transfer is over.
    std::unique_ptr<curl_slist, SlistDeleter> headerList(list);

    std::string url = request.url;
    std::unique_ptr<curl_slist, SlistDeleter> connectList;
    if (auto entry = connectTo(url)) {
        connectList.reset(curl_slist_append(nullptr, entry->c_str()));
        curl_easy_setopt(c, CURLOPT_CONNECT_TO, connectList.get());
        // The routed domains are served by a local server that speaks plain HTTP.
        if (url.starts_with("https://")) url.replace(0, 5, "http");
    }
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    // Sends run on worker threads, where curl must not use signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy also makes curl ignore the proxy settings of the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // curl reads 0 as no time limit, so the wait is at least 1 ms. Fractions are rounded up:
    // 0.0015 seconds become 2 ms.
    long timeoutMs = static_cast<long>(std::ceil(std::max(0.001, request.timeout) * 1000));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);

    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST") {
            curl_easy_setopt(c, CURLOPT_POST, 1L);
        } else {
            // Only the method word changes; the body still goes out by the POSTFIELDS options
            // below, as for a PUT.
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        // curl keeps this pointer without copying, which works because request outlives the
        // blocking call. The explicit size lets a body contain NUL bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    CURLcode code = curl_easy_perform(c);
    // A status such as 404 does not come here, since curl counts it as a completed exchange. Body
    // bytes received before a failure are not handed on.
    if (code != CURLE_OK) {
        result.failure = std::string(curl_easy_strerror(code));
        if (errorText[0]) result.failure += ": " + std::string(errorText);
        result.failureKind = failureOf(code, transfer.tooLarge);
        return result;
    }
    char* effective = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
    // The text belongs to the curl handle and is copied before the handle goes. After redirects it
    // is the last address, and for a routed domain the one actually requested.
    transfer.response.url = effective ? effective : request.url;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    transfer.response.charset = charsetOf(transfer.response.header("Content-Type"));
    result.response = std::move(transfer.response);
    return result;
}

}  // namespace net
