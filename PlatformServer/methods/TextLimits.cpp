/*
 * Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é", which has two bytes,
 * counts once.
 */
#include "PlatformServer/methods/TextLimits.h"

#include <algorithm>

namespace platform_server::text_limits {

size_t characters(const std::string& text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace platform_server::text_limits
