#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The second base64 codec, on byte strings.
class DataBase64 {
public:
    static std::string base64Encoding(const std::vector<uint8_t>& data);
    // A line feed follows each group of four characters that brings the line to lineLength or
    // beyond; 0 means no line breaks.
    static std::string base64EncodingWithLineLength(const std::vector<uint8_t>& data, size_t lineLength);
    // Skips every character outside the alphabet and stops at the first "=".
    static std::vector<uint8_t> dataWithBase64EncodedString(std::string_view text);
};
