/*
 * Helpers for media tests: one reads a file back whole, the other builds a small WAVE file in
 * memory.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace media_test {

// A file that cannot be opened gives an empty string, not an error.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A WAVE file of 16-bit mono PCM: a 440 Hz tone of the given length.
inline std::string waveTone(uint32_t rate, double seconds) {
    // Rounded down to whole frames: 8000 Hz for 0.5 s gives 4000 frames, 8000 bytes of data.
    uint32_t frames = uint32_t(rate * seconds);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t v = int16_t(10000 * std::sin(2 * M_PI * 440 * i / rate));
        data.push_back(char(v & 0xFF));
        data.push_back(char((v >> 8) & 0xFF));
    }
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string fmt = le16(1) + le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16);
    std::string list = "LIST" + le32(4) + "INFO";  // a chunk the reader skips
    std::string body = "WAVE" + std::string("fmt ") + le32(uint32_t(fmt.size())) + fmt + list + "data" +
                       le32(uint32_t(data.size())) + data;
    // The RIFF size counts what follows it, from "WAVE" on, so the body is built first.
    return "RIFF" + le32(uint32_t(body.size())) + body;
}

}  // namespace media_test
