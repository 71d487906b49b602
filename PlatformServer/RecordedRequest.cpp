/*
 * Splits a request's bytes into request line, header fields and body. partsOf() cuts at the first
 * blank line and fieldsOf() reads the fields; both work on views into the caller's bytes, which
 * become strings of their own in the results.
 */
#include "PlatformServer/RecordedRequest.h"

namespace platform_server {

namespace {

// The head's lines (CR LF ended) and the body of a request's bytes.
struct Parts {
    std::vector<std::string_view> lines;
    std::string_view body;
};

Parts partsOf(std::string_view raw) {
    Parts parts;
    const size_t end = raw.find("\r\n\r\n");
    // Without a blank line, end is npos: all of the bytes are the head and the body stays empty.
    std::string_view head = raw.substr(0, end);
    if (end != std::string_view::npos) parts.body = raw.substr(end + 4);
    while (!head.empty()) {
        const size_t eol = head.find("\r\n");
        parts.lines.push_back(head.substr(0, eol));
        head = eol == std::string_view::npos ? std::string_view() : head.substr(eol + 2);
    }
    return parts;
}

HeaderFields fieldsOf(const std::vector<std::string_view>& lines) {
    HeaderFields fields;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        fields.emplace_back(line.substr(0, colon),
                            start == std::string_view::npos ? std::string_view() : line.substr(start));
    }
    return fields;
}

}  // namespace

RecordedRequest RecordedRequest::fromRaw(std::string raw) {
    RecordedRequest r;
    const Parts parts = partsOf(raw);
    if (!parts.lines.empty()) {
        const std::string_view line = parts.lines[0];
        const size_t space = line.find(' ');
        r.method = line.substr(0, space);
        if (space != std::string_view::npos) {
            const size_t end = line.find(' ', space + 1);
            // In "GET /a?b=1 HTTP/1.1" space is 3 and end is 10, so the target is the 6 characters
            // from 4.
            r.target = line.substr(space + 1, end == std::string_view::npos ? end : end - space - 1);
        }
    }
    r.headers = fieldsOf(parts.lines);
    r.body = parts.body;
    // Moved last, because the views in parts point into raw.
    r.raw = std::move(raw);
    return r;
}

HeaderFields headerFields(std::string_view raw) {
    return fieldsOf(partsOf(raw).lines);
}

}  // namespace platform_server
