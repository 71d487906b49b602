/*
 * Turns a hex text into a colour in three steps: measure the text as given, trim it and split it
 * into characters, then read three pairs as red, green and blue. The measured length picks where
 * the first pair starts, so trimming does not change that choice.
 */
#include "Classes/ShareFunction/ColorHTML16.h"

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text as characters (UTF-8 sequences), so that pair positions count characters.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length. A stray continuation byte counts as one
        // character, and substr clips a sequence cut off at the end.
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

int hexDigit(std::string_view ch) {
    if (ch.size() != 1) return -1;
    char c = ch[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double component(const std::vector<std::string_view>& chars, size_t first) {
    unsigned value = 0;
    for (size_t i = first; i < first + 2 && i < chars.size(); ++i) {
        int d = hexDigit(chars[i]);
        // Digits before the stop keep their plain value: "7G" reads as 7, not as 0x70.
        if (d < 0) break;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<double>(static_cast<float>(value) / 255.0f);
}

}  // namespace

ui::Color ColorHTML16::getColor(std::string_view text, double alpha) {
    size_t length = ns::utf16Length(text);
    size_t start = 0, end = text.size();
    while (start < end && isBlank(text[start])) ++start;
    while (end > start && isBlank(text[end - 1])) --end;
    std::vector<std::string_view> chars = characters(text.substr(start, end - start));
    size_t first;
    if (length == 6) {
        first = 0;
    } else if (length == 8) {
        // "0xFF8000" skips "0x" and gives 1, 128/255 (about 0.502) and 0.
        first = 2;
    } else {
        return ui::Color::rgba(0, 0, 0, alpha);
    }
    return ui::Color::rgba(component(chars, first), component(chars, first + 2), component(chars, first + 4),
                           alpha);
}
