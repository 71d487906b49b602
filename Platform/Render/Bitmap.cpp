/*
 * Holds a picture as a Cairo image surface and moves it to and from PNG files. The constructor
 * makes the surface and the destructor releases it, with moves handing over the single reference
 * in between. Pixels are stored premultiplied, so reading one back divides the alpha out again,
 * while writing is left to PngWriter.
 */
#include "Platform/Render/Bitmap.h"

#include <algorithm>
#include <utility>

#include "Platform/Render/PngWriter.h"

namespace render {

namespace {
constexpr int kMaxSide = 32767;  // the largest image surface Cairo makes
}  // namespace

Bitmap::Bitmap(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::clamp(width, 1, kMaxSide),
                                          std::clamp(height, 1, kMaxSide))) {}

Bitmap::~Bitmap() {
    if (surface_) cairo_surface_destroy(surface_);
}

Bitmap::Bitmap(Bitmap&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

// Swapping leaves the old picture in other, whose destructor releases it.
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
}

int Bitmap::width() const {
    return cairo_image_surface_get_width(surface_);
}
int Bitmap::height() const {
    return cairo_image_surface_get_height(surface_);
}

Bitmap::Pixel Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    // Drawing that Cairo still holds back must reach memory before the bytes are read.
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    auto a = static_cast<uint8_t>(argb >> 24);
    if (a == 0) return {};
    // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // Alpha 0 has returned already, so nothing divides by zero.
    auto unpremultiply = [a](uint32_t c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
    return {unpremultiply((argb >> 16) & 0xff), unpremultiply((argb >> 8) & 0xff), unpremultiply(argb & 0xff),
            a};
}

bool Bitmap::writePng(const std::filesystem::path& file) const {
    return PngWriter::write(surface_, file);
}

std::optional<Bitmap> Bitmap::readPng(const std::filesystem::path& file) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports failure through an error surface, not null, so the status decides.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    // Whatever format the file had, hand back ARGB32.
    Bitmap out(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    cairo_t* cr = cairo_create(out.surface_);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return out;
}

}  // namespace render
