// Reads arbitrary bytes as a JSON fragment; whatever reads is written, read again and must come
// back unchanged. Members that read as null become the empty text on the first read only, so the
// written text of a value read once is stable from then on.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Classes/ShareFunction/ZRJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = ZRJSON().fragmentWithString(text);
    if (!value) return 0;

    for (bool humanReadable : {false, true}) {
        ZRJSON writer;
        writer.setHumanReadable(humanReadable);
        auto written = writer.stringWithFragment(*value);
        if (!written) std::abort();  // everything the reader makes can be written
        auto again = ZRJSON().fragmentWithString(*written);
        if (!again || !(*again == *value)) std::abort();
        auto rewritten = writer.stringWithFragment(*again);
        if (!rewritten || *rewritten != *written) std::abort();
    }
    return 0;
}
