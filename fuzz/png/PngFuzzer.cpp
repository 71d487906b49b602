// Decodes arbitrary bytes as a PNG picture.
#include <cstdint>

#include "fuzz/support/PictureDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodePicture(data, size, "\x89PNG\r\n\x1a\n");
    return 0;
}
