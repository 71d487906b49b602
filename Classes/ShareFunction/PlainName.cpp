/*
 * Decides whether a text can serve as a single path entry, and builds paths or file names only
 * from texts that pass. Both join and ofAddress end in isPlain, so the rule lives in one place.
 */
#include "Classes/ShareFunction/PlainName.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. An incomplete or non-hex escape is copied as
            // it stands.
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

bool PlainName::isPlain(std::string_view name) {
    if (name.empty() || name == ".") return false;
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

std::optional<std::string> PlainName::join(std::string_view dir, std::string_view name) {
    if (!isPlain(name)) return std::nullopt;
    std::string path(dir);
    path += '/';
    path += name;
    return path;
}

std::optional<std::string> PlainName::ofAddress(std::string_view url) {
    // Cut first, so that a slash inside the query is not taken for the last one:
    // "/a/b%20c.png?v=1/2" gives "b c.png".
    url = url.substr(0, url.find_first_of("?#"));
    // After "scheme://" comes the host: the path starts at the next "/".
    if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        const size_t path = url.find('/', scheme + 3);
        if (path == std::string_view::npos) return std::nullopt;
        url.remove_prefix(path);
    }
    const size_t slash = url.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string name = percentDecoded(url.substr(slash + 1));
    // Checked after decoding, so an escaped slash or ".." is refused too, as is the empty name of
    // a path ending in "/".
    if (!isPlain(name)) return std::nullopt;
    return name;
}
