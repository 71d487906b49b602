/*
 * Sorts a tapped link into a kind of destination by testing in a fixed order: the article's own
 * blank address, then a last path piece of digits, then the scheme. What matches nothing keeps the
 * default kind, Refused.
 */
#include "Classes/News/NewsLinkRoute.h"

#include <algorithm>
#include <cctype>

namespace {

// The scheme of an address in lower case, empty when it has none.
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    // A scheme must start with a letter, so "1a:b" has none.
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

}  // namespace

bool NewsLinkRoute::isAllNum(const std::string& text) {
    // An empty text is refused explicitly, since all_of is true for an empty range; a link ending
    // in "/" is therefore no picture.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool NewsLinkRoute::allowsLoad() const {
    return kind == Kind::Article || kind == Kind::Picture || kind == Kind::Ignored ||
           kind == Kind::Telephone || kind == Kind::Message;
}

NewsLinkRoute NewsLinkRoute::route(const std::string& url, size_t pictureCount) {
    NewsLinkRoute route;
    if (url == "about:blank") {
        route.kind = Kind::Article;
        return route;
    }
    const size_t slash = url.rfind('/');
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    // Tested before the scheme, so a web link ending in "/3" is picture 3 when there are 5
    // pictures and Ignored when there are 3. Beyond nine digits the count itself serves as index,
    // which keeps stoul from overflowing.
    if (isAllNum(last)) {
        // A picture number past the article's pictures opens nothing.
        const size_t index = last.size() > 9 ? pictureCount : std::stoul(last);
        route.kind = index < pictureCount ? Kind::Picture : Kind::Ignored;
        route.index = index;
        return route;
    }
    const std::string scheme = schemeOf(url);
    if (scheme == "video") {
        route.kind = Kind::Video;
        // Skips the six characters of "video:" in the original link, so the address keeps its
        // upper and lower case.
        route.address = url.substr(6);
    } else if (scheme == "tel") {
        route.kind = Kind::Telephone;
    } else if (scheme == "sms") {
        route.kind = Kind::Message;
    } else if (scheme == "msg") {
        route.kind = Kind::Comments;
    } else if (scheme == "http" || scheme == "https") {
        route.kind = Kind::WebPage;
        route.address = url;
    }
    return route;
}
