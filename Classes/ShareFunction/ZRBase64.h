#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base64 of picture uploads: the standard alphabet, "=" padding, no line breaks.
class ZRBase64 {
public:
    static std::string encode(const std::vector<uint8_t>& data);
    static std::string encode(const uint8_t* input, size_t length);

    // Nothing when the text is absent, not ASCII or its length is not a multiple of four. Every
    // trailing "=" is dropped; each four remaining characters give three bytes (rounded down), and
    // characters outside the alphabet count as 0.
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
    static std::optional<std::vector<uint8_t>> decode(const char* input, size_t length);
};
