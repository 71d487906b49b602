/*
 * Makes a reference found in a page absolute, using libcurl's URL parser. A reference with a
 * scheme of its own is returned without looking at the base; the rest are laid over the base in
 * one CURLU handle. Every failure falls back to the trimmed reference.
 */
#include "Platform/Web/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace web {

namespace {
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (char& c : scheme) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

std::string resolveAddress(const std::string& base, const std::string& rawRef) {
    std::string ref = trimmed(rawRef);
    if (!schemeOf(ref).empty()) return ref;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return ref;
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME;
    if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), flags) != CURLUE_OK) return ref;
    // Setting a relative URL on a handle that already holds one resolves it against that one, so
    // the base must go in first: "c.png" over "/a/b.html" gives "/a/c.png" on the same host.
    if (curl_url_set(url.get(), CURLUPART_URL, ref.c_str(), flags) != CURLUE_OK) return ref;
    char* joined = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &joined, 0) != CURLUE_OK || !joined) return ref;
    std::string result = joined;
    curl_free(joined);
    return result;
}

}  // namespace web
