#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Render/Bitmap.h"

namespace ui {
class Image;
}

namespace camera {

// QR pictures drawn with libqrencode: 8-bit text, error level L, the smallest version that fits.
class QrPicture {
public:
    // A square picture on white: each module `moduleSize` pixels, `quietZone` white modules around.
    static std::optional<render::Bitmap> make(const std::string& text, int moduleSize = 8, int quietZone = 4);
    static bool writePng(const std::string& text, const std::filesystem::path& file);

    // A picture `size` pixels square, transparent but for the black modules: each module is
    // size / (modules per side + 6) pixels wide, with a quiet zone of three modules on every side.
    // Absent for an empty text or one that does not fit into a code.
    static std::optional<render::Bitmap> makeSquare(const std::string& text, int size);
};

// A bitmap as a picture for views (premultiplied ARGB words, as Cairo keeps them).
std::shared_ptr<ui::Image> imageOf(const render::Bitmap& bitmap);

}  // namespace camera
