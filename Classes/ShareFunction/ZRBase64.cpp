/*
 * Turns bytes into Base64 text and back, moving bits between groups of eight and of six. The
 * vector and string_view forms only forward to the pointer forms.
 */
#include "Classes/ShareFunction/ZRBase64.h"

#include "Classes/ShareFunction/Base64Alphabet.h"

std::string ZRBase64::encode(const std::vector<uint8_t>& data) {
    return encode(data.data(), data.size());
}

std::string ZRBase64::encode(const uint8_t* input, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        // Two bytes, "Ma", make the group 0x4D6100, read as the indexes 19, 22 and 4: "TWE" and
        // one "=" for the byte that is not there.
        uint32_t group = uint32_t(input[i]) << 16;
        if (i + 1 < length) group |= uint32_t(input[i + 1]) << 8;
        if (i + 2 < length) group |= input[i + 2];
        out += base64::kAlphabet[(group >> 18) & 63];
        out += base64::kAlphabet[(group >> 12) & 63];
        out += i + 1 < length ? base64::kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < length ? base64::kAlphabet[group & 63] : '=';
    }
    return out;
}

// A string_view without data gives nothing, while an empty text with a pointer gives an empty
// vector.
std::optional<std::vector<uint8_t>> ZRBase64::decode(std::string_view text) {
    return decode(text.data(), text.size());
}

std::optional<std::vector<uint8_t>> ZRBase64::decode(const char* input, size_t length) {
    if (!input || length % 4 != 0) return std::nullopt;
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(input[i]) >= 0x80) return std::nullopt;
    }
    while (length > 0 && input[length - 1] == '=') --length;
    std::vector<uint8_t> out;
    // "TWE=" is down to three characters here, so two bytes are due; the two bits left over at the
    // end are dropped.
    size_t size = length * 3 / 4;
    out.reserve(size);
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < length && out.size() < size; ++i) {
        int v = base64::valueOf(input[i]);
        bits = (bits << 6) | static_cast<uint32_t>(v < 0 ? 0 : v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<uint8_t>(bits >> held));
            bits &= (1u << held) - 1;
        }
    }
    return out;
}
