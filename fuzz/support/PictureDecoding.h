#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/UIKit/Image.h"

// Decodes the bytes as a picture that begins with the signature (written over their first bytes, so
// that every input reaches the one decoder) and checks what comes out: a size within the pixel
// bound and every pixel premultiplied (no colour channel above the alpha).
inline void decodePicture(const uint8_t* data, size_t size, std::string_view signature) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.replace(0, std::min(signature.size(), bytes.size()), signature.substr(0, bytes.size()));
    const auto image = ui::Image::imageWithData(bytes);
    if (!image) return;
    const uint64_t w = static_cast<uint64_t>(image->pixelWidth()),
                   h = static_cast<uint64_t>(image->pixelHeight());
    if (w == 0 || h == 0 || w * h > ui::Image::kMaxPixels) std::abort();
    for (uint64_t i = 0; i < w * h; ++i) {
        const uint32_t p = image->pixels()[i];
        const uint32_t a = p >> 24;
        if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a) std::abort();
    }
}
