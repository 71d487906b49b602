#pragma once

#include <optional>
#include <string>

namespace platform_server {

// The width and height a JPEG (its first frame header) or PNG (its header chunk) claims, and the
// file name ending that goes with its kind.
struct PictureSize {
    long long width = 0, height = 0;
    const char* extension = "";
};

// Neither side of a kept picture is longer than this, as the clients refuse longer ones.
inline constexpr long long kMaxPictureSide = 4096;

// The size of a JPEG or PNG picture; none for anything else, and for a picture without pixels or
// with a side longer than kMaxPictureSide.
std::optional<PictureSize> pictureSize(const std::string& bytes);

}  // namespace platform_server
