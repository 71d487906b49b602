// Decodes arbitrary bytes as a JPEG picture.
#include <cstdint>

#include "fuzz/support/PictureDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodePicture(data, size, "\xFF\xD8");
    return 0;
}
