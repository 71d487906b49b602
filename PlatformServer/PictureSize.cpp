/*
 * Reads a picture's claimed width and height from its header bytes without decoding it: a PNG's at
 * fixed places, a JPEG's by walking the segments up to the first frame header. pictureSize() then
 * holds the claim against the side limits.
 */
#include "PlatformServer/PictureSize.h"

#include <cstddef>

namespace platform_server {

namespace {

unsigned byteAt(const std::string& b, size_t i) {
    // A plain char above 0x7F may be negative and would spoil the shifts.
    return static_cast<unsigned char>(b[i]);
}

std::optional<PictureSize> claimedSize(const std::string& b) {
    if (b.size() > 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        auto be32 = [&](size_t i) {
            return (static_cast<long long>(byteAt(b, i)) << 24) | (byteAt(b, i + 1) << 16) |
                   (byteAt(b, i + 2) << 8) | byteAt(b, i + 3);
        };
        return PictureSize{be32(16), be32(20), ".png"};
    }
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return std::nullopt;
    for (size_t i = 2; i + 9 < b.size();) {
        if (byteAt(b, i) != 0xFF) return std::nullopt;
        const unsigned marker = byteAt(b, i + 1);
        const size_t length = (byteAt(b, i + 2) << 8) | byteAt(b, i + 3);
        // C4, C8 and CC lie among the frame markers but open no frame header.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return PictureSize{(byteAt(b, i + 7) << 8) | byteAt(b, i + 8),
                               (byteAt(b, i + 5) << 8) | byteAt(b, i + 6), ".jpg"};
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: 16 moves i by 18.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSize(const std::string& bytes) {
    auto size = claimedSize(bytes);
    if (!size || size->width < 1 || size->height < 1 || size->width > kMaxPictureSide ||
        size->height > kMaxPictureSide)
        return std::nullopt;
    return size;
}

}  // namespace platform_server
