#pragma once

#include <filesystem>

#include <cairo.h>

namespace render {

// PNG files of Cairo image surfaces (ARGB32 or RGB24), written with libpng for speed: 8-bit RGB
// when every pixel is opaque, else RGBA unpremultiplied as Cairo's own writer does it, so that
// both give the same pixels; unfiltered rows at zlib's fastest level.
class PngWriter {
public:
    // False when the surface is of another kind or the file cannot be written.
    static bool write(cairo_surface_t* surface, const std::filesystem::path& file);
};

}  // namespace render
