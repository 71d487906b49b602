#pragma once

#include <optional>
#include <string>

#include "Platform/UIKit/Error.h"

namespace web {

struct PageLimits {
    double timeout = 60;         // seconds for an HTTP exchange
    size_t maxBytes = 8u << 20;  // of a page's text
};

// The text of a page and the address it came from, or why there is none.
struct FetchedPage {
    std::string url;
    std::string html;
    std::optional<ui::Error> error;
};

// Gets an http, https or file address on the calling thread: redirects followed over http and
// https, an HTTP status of 400 or more counted as a failure, the text decoded to UTF-8 from the
// reply's charset.
FetchedPage fetchPage(const std::string& url, const PageLimits& limits);

}  // namespace web
