/*
 * Synthesises a short click and writes it as a WAV file: the samples are computed first, then
 * header and data are put together in memory and written in one go. The noise starts from a fixed
 * seed, so it repeats from run to run.
 */
#include "tools/pictures/Click.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace pictures {

namespace {

// Appends the least significant byte first, as WAV requires: put(out, 16, 4) gives the bytes 16,
// 0, 0, 0.
void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool writeClick(const std::filesystem::path& file) {
    constexpr uint32_t kRate = 44100;
    constexpr int kSamples = kRate * 30 / 1000;
    // A struck tone of 2.4 kHz with a touch of noise, dying away within a few milliseconds.
    std::vector<int16_t> samples(kSamples);
    uint32_t noise = 0x2545F491;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits become a value from -1 up to, but not including, 1.
        const double grain = (static_cast<double>(noise >> 8) / (1u << 24)) * 2 - 1;
        const double tone = std::sin(2 * M_PI * 2400 * t) * 0.8 + grain * 0.2;
        const double attack = std::min(1.0, t / 0.0003);
        samples[i] = static_cast<int16_t>(std::lround(tone * attack * std::exp(-t / 0.004) * 0.7 * 32767));
    }
    const uint32_t dataBytes = kSamples * 2;
    std::string out = "RIFF";
    // This size counts what follows the field: 36 header bytes and 2646 bytes of samples (1323 of
    // 2 bytes each), 2682 in all.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kRate, 4);
    put(out, kRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    for (int16_t v : samples) put(out, static_cast<uint16_t>(v), 2);
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(stream.flush());
}

}  // namespace pictures
