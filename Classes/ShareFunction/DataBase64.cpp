/*
 * Encodes bytes through ZRBase64 and can break the result into lines; decoding is done here with a
 * small bit buffer. Since the decoder passes over characters outside the alphabet, it also reads
 * the line-broken form.
 */
#include "Classes/ShareFunction/DataBase64.h"

#include "Classes/ShareFunction/Base64Alphabet.h"
#include "Classes/ShareFunction/ZRBase64.h"

std::string DataBase64::base64Encoding(const std::vector<uint8_t>& data) {
    return base64EncodingWithLineLength(data, 0);
}

std::string DataBase64::base64EncodingWithLineLength(const std::vector<uint8_t>& data, size_t lineLength) {
    std::string plain = ZRBase64::encode(data);
    if (lineLength == 0) return plain;
    std::string out;
    size_t line = 0;
    for (size_t i = 0; i < plain.size(); i += 4) {
        out.append(plain, i, 4);
        line += 4;
        // Lines end on whole groups: a lineLength of 6 gives lines of 8. A full last line gets its
        // line feed too.
        if (line >= lineLength) {
            out += '\n';
            line = 0;
        }
    }
    return out;
}

std::vector<uint8_t> DataBase64::dataWithBase64EncodedString(std::string_view text) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        if (c == '=') break;
        int v = base64::valueOf(c);
        if (v < 0) continue;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<uint8_t>(bits >> held));
            // Keeps just the unwritten low bits: after two characters, 12 bits give one byte and
            // leave 4. Bits left over at the end are dropped.
            bits &= (1u << held) - 1;
        }
    }
    return out;
}
