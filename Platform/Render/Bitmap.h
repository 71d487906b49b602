#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <cairo.h>

namespace render {

// A picture in device pixels on a Cairo ARGB32 image surface: what snapshots render into.
class Bitmap {
public:
    // An unpremultiplied pixel, components 0 to 255.
    struct Pixel {
        uint8_t red = 0, green = 0, blue = 0, alpha = 0;
        bool operator==(const Pixel&) const = default;
    };

    // A transparent picture (sizes are kept between 1 and 32767).
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const;
    int height() const;
    // The pixel at (x, y); outside the picture, a transparent pixel.
    Pixel pixel(int x, int y) const;
    cairo_surface_t* surface() const { return surface_; }

    // The picture as a PNG file (PngWriter); false when it cannot be written.
    bool writePng(const std::filesystem::path& file) const;
    static std::optional<Bitmap> readPng(const std::filesystem::path& file);

private:
    explicit Bitmap(cairo_surface_t* surface) : surface_(surface) {}
    cairo_surface_t* surface_;
};

}  // namespace render
