#pragma once

#include <cstdint>

namespace media {

// Result of a media call: 0 for success, otherwise a four-character code or a small number.
using Status = int32_t;

constexpr uint32_t fourCharCode(const char (&c)[5]) {
    return (uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) |
           (uint32_t(uint8_t(c[2])) << 8) | uint32_t(uint8_t(c[3]));
}

// Format identifiers.
namespace format {
constexpr uint32_t linearPCM = fourCharCode("lpcm");
constexpr uint32_t mpegLayer3 = fourCharCode(".mp3");
constexpr uint32_t aac = fourCharCode("aac ");
constexpr uint32_t heAAC = fourCharCode("aach");
constexpr uint32_t flagSignedInteger = 1u << 2;
constexpr uint32_t flagPacked = 1u << 3;
}  // namespace format

// Audio file types, given to a file stream as a hint.
namespace filetype {
constexpr uint32_t mp3 = fourCharCode("MPG3");
constexpr uint32_t wave = fourCharCode("WAVE");
constexpr uint32_t aifc = fourCharCode("AIFC");
constexpr uint32_t aiff = fourCharCode("AIFF");
constexpr uint32_t m4a = fourCharCode("m4af");
constexpr uint32_t mp4 = fourCharCode("mp4f");
constexpr uint32_t caf = fourCharCode("caff");
constexpr uint32_t adts = fourCharCode("adts");
}  // namespace filetype

namespace status {
constexpr Status ok = 0;
constexpr Status unsupportedProperty = fourCharCode("pty?");
constexpr Status badPropertySize = fourCharCode("!siz");
constexpr Status invalidFile = fourCharCode("dta?");
constexpr Status notOptimized = fourCharCode("optm");
constexpr Status invalidParameter = -50;
// A queue asked for its time while it is not running.
constexpr Status queueStopped = fourCharCode("stop");
constexpr Status queueInvalidBuffer = -66687;
constexpr Status queueBufferEmpty = -66686;
constexpr Status queueDisposed = -66671;
constexpr Status queueBufferTooLarge = -66683;
constexpr Status sessionAlreadyInitialized = fourCharCode("init");
}  // namespace status

// How the samples of a stream are laid out. A sample rate of 0 means "not known".
struct StreamFormat {
    double sampleRate = 0;
    uint32_t formatID = 0;
    uint32_t formatFlags = 0;
    uint32_t bytesPerPacket = 0;
    uint32_t framesPerPacket = 0;
    uint32_t bytesPerFrame = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;
    uint32_t reserved = 0;
};

// Where one packet lies in a block of bytes.
struct PacketDescription {
    int64_t startOffset = 0;
    uint32_t variableFramesInPacket = 0;
    uint32_t dataByteSize = 0;
};

struct FormatListItem {
    StreamFormat format;
    uint32_t channelLayoutTag = 0;
};

}  // namespace media
