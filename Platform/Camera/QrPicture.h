#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Render/Bitmap.h"

namespace camera {

// QR pictures drawn with libqrencode: black modules on white, 8-bit text, error level L.
class QrPicture {
public:
    // A square picture: each module `moduleSize` pixels, `quietZone` white modules around.
    static std::optional<render::Bitmap> make(const std::string& text, int moduleSize = 8, int quietZone = 4);
    static bool writePng(const std::string& text, const std::filesystem::path& file);
};

}  // namespace camera
