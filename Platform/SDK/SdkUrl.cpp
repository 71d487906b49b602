/*
 * Splits a URL query into decoded names and values, and compares schemes without regard to case.
 */
#include "Platform/SDK/SdkUrl.h"

#include <algorithm>
#include <cctype>

#include "Platform/Foundation/Url.h"

namespace sdk {

std::map<std::string, std::string> queryItems(std::string_view query) {
    std::map<std::string, std::string> items;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const size_t eq = pair.find('=');
        // Decoding follows the splitting, so an escaped separator stays in its value: "a=1%262"
        // gives a the value "1&2". A pair without '=' gets an empty value.
        auto name = ns::percentDecode(pair.substr(0, eq));
        auto value =
            ns::percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (name && value && !name->empty()) items[*name] = *value;
    }
    return items;
}

bool sameScheme(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace sdk
