#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ns {

// The parts of a URL text, as written (nothing decoded). A text without "scheme:" has an empty
// scheme; a text without "//" after the scheme has an empty host ("tel:123" has path "123").
struct Url {
    std::string scheme;
    std::string host;  // without user information, port or IPv6 brackets
    std::optional<int> port;
    std::string path;
    std::string query;  // after "?", without it
    std::string fragment;

    static Url parse(std::string_view text);
};

// Percent-escapes as UTF-8 every byte that may not stand in a URL: letters, digits and
// -._~!$&'()*+,;=:@/?# stay; "%", spaces, other ASCII and every non-ASCII byte are escaped.
std::string percentEncode(std::string_view text);

// Decodes "%XX" escapes. Absent when an escape is malformed or the result is not UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace ns
