// Feeds arbitrary bytes after a RIFF/WAVE head to the audio file stream, whole and in pieces of a
// size taken from the input: the packets must not depend on how the bytes arrive.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/AudioStreaming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t piece = 1 + data[0] % 64;
    const std::string bytes =
        "RIFF\xff\xff\xff\xffWAVE" + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);

    AudioStreaming whole(media::filetype::wave);
    const media::Status wholeStatus = whole.feed(bytes, bytes.size(), true);
    AudioStreaming pieces(media::filetype::wave);
    const media::Status piecesStatus = pieces.feed(bytes, piece, true);
    if (wholeStatus != piecesStatus || whole.packets() != pieces.packets()) std::abort();
    return 0;
}
