// Feeds arbitrary bytes as MPEG audio to the audio file stream, in pieces of a size taken from the
// input.
#include <cstdint>
#include <string>

#include "fuzz/support/AudioStreaming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t piece = 1 + data[0] * 16;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Never the WAVE head, which would take the other reader.
    if (bytes.starts_with("RIFF")) bytes[0] = 'r';
    AudioStreaming stream(media::filetype::mp3);
    stream.feed(bytes, piece, false);
    return 0;
}
