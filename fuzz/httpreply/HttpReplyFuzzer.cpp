// Reads arbitrary bytes as the head and body of an HTTP reply, line by line as they arrive, and
// decodes the body in the charset its Content-Type names. Checks: a header has a name without
// white space and a value without line breaks or NUL, the header looked up is the first of its
// name, and decoded text is UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Foundation/Text.h"
#include "Platform/Net/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t end = bytes.find("\r\n\r\n");
    std::string_view head = bytes.substr(0, end);
    const std::string_view body = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 4);

    net::HttpResponse response;
    while (!head.empty()) {
        const size_t lineEnd = head.find('\n');
        const std::string_view line =
            head.substr(0, lineEnd == std::string_view::npos ? head.size() : lineEnd + 1);
        net::readHeaderLine(response, line);
        head.remove_prefix(line.size());
    }
    for (const auto& [name, value] : response.headers)
        if (name.empty() || name.find_first_of(std::string_view(" \t\r\n\0:", 6)) != std::string::npos ||
            value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            std::abort();
    if (!response.headers.empty() &&
        response.header(response.headers.front().first) != response.headers.front().second)
        std::abort();

    response.body = std::string(body);
    response.charset = net::charsetOf(response.header("Content-Type"));
    if (auto text = response.text(); text && !ns::isValidUtf8(*text)) std::abort();
    return 0;
}
