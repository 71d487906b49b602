#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform_server {

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// One request as it arrived on the wire.
struct RecordedRequest {
    std::string raw;  // request line, headers and body, byte for byte
    std::string method;
    std::string target;    // path with query
    HeaderFields headers;  // in wire order
    std::string body;

    // Reads the request line, the header fields up to the blank line, and the rest as the body.
    static RecordedRequest fromRaw(std::string raw);
};

// The header fields of a request's bytes, in wire order, values without leading blanks.
HeaderFields headerFields(std::string_view raw);

}  // namespace platform_server
