/*
 * Splits URL text into its parts and converts between raw bytes and percent escapes. Url::parse
 * narrows one view step by step, taking off scheme, fragment and query before it reads the
 * authority, and what is left becomes the path. It reports no error: a part it does not recognise
 * stays empty or absent. percentEncode and percentDecode work byte by byte and are not called by
 * parse.
 */
#include "Platform/Foundation/Url.h"

#include <cstring>

#include "Platform/Foundation/Text.h"

namespace ns {

namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Url Url::parse(std::string_view text) {
    Url url;
    std::string_view rest = text;

    size_t colon = rest.find(':');
    // A colon ends a scheme only after a letter followed by letters, digits, plus, minus or point.
    // In "/a:b" the first character is a slash, so the whole text goes on as path.
    if (colon != std::string_view::npos && colon > 0 && isAlpha(rest[0])) {
        bool schemeChars = true;
        for (size_t i = 1; i < colon; ++i) {
            const char c = rest[i];
            if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') schemeChars = false;
        }
        if (schemeChars) {
            url.scheme = std::string(rest.substr(0, colon));
            rest.remove_prefix(colon + 1);
        }
    }

    // The fragment must go first, because a question mark after "#" belongs to it: "a#b?c" has
    // fragment "b?c" and no query.
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (size_t question = rest.find('?'); question != std::string_view::npos) {
        url.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }

    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
        std::string_view portText;
        if (authority.starts_with("[")) {
            const size_t close = authority.find(']');
            if (close != std::string_view::npos) {
                url.host = std::string(authority.substr(1, close - 1));
                if (authority.substr(close + 1).starts_with(":")) portText = authority.substr(close + 2);
            } else {
                url.host = std::string(authority);
            }
        } else {
            const size_t portColon = authority.rfind(':');
            url.host = std::string(authority.substr(0, portColon));
            if (portColon != std::string_view::npos) portText = authority.substr(portColon + 1);
        }
        // At most five characters keep the sum within int. "70000" passes here but exceeds 65535,
        // so port stays absent, as it does for an empty or non-digit port.
        if (!portText.empty() && portText.size() <= 5) {
            int port = 0;
            bool digits = true;
            for (char c : portText) {
                if (!isDigit(c)) digits = false;
                port = port * 10 + (c - '0');
            }
            if (digits && port <= 65535) url.port = port;
        }
    }
    url.path = std::string(rest);
    return url;
}

std::string percentEncode(std::string_view text) {
    static constexpr char kKept[] = "-._~!$&'()*+,;=:@/?#";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // strchr also finds the terminating zero of kKept, so a zero byte is ruled out first and
        // becomes "%00".
        if (isAlpha(c) || isDigit(c) || (byte != 0 && std::strchr(kKept, c))) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Two characters must follow the percent sign: "%4" has size 2, so i + 2 reaches the size
        // and decoding fails.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    // Checked on the whole output, since one character may be spread over several escapes, as in
    // "%C3%A9".
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace ns
