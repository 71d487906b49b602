/*
 * Draws QR codes into bitmaps and converts bitmaps to interface images. make uses whole pixels per
 * module and lets the picture size follow, while makeSquare fixes the picture size and derives the
 * module size. Both encode the text through the same helper and return nothing when encoding
 * fails.
 */
#include "Platform/Camera/QrPicture.h"

#include <qrencode.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Platform/UIKit/Image.h"

namespace camera {

namespace {

using Code = std::unique_ptr<QRcode, void (*)(QRcode*)>;

Code encode(const std::string& text) {
    // Version 0 lets the library choose the smallest symbol that holds the data, at the lowest
    // error correction level. Passing bytes with a length allows zero bytes in the text.
    return Code(QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                                  QR_ECLEVEL_L),
                QRcode_free);
}

bool dark(const QRcode& code, int row, int column) {
    // The lowest bit of a module byte holds its colour; the other bits describe its role and must
    // be masked off.
    return code.data[row * code.width + column] & 1;
}

}  // namespace

std::optional<render::Bitmap> QrPicture::make(const std::string& text, int moduleSize, int quietZone) {
    if (moduleSize < 1 || quietZone < 0) return std::nullopt;
    Code code = encode(text);
    if (!code) return std::nullopt;
    const int modules = code->width + 2 * quietZone;
    // 32767 is the largest side of a cairo image surface. A code 21 modules wide with a quiet zone
    // of 4 and module size 4 needs (21 + 8) * 4 = 116 pixels.
    if (modules * moduleSize > 32767) return std::nullopt;
    render::Bitmap picture(modules * moduleSize, modules * moduleSize);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (dark(*code, y, x))
                cairo_rectangle(cr, (x + quietZone) * moduleSize, (y + quietZone) * moduleSize, moduleSize,
                                moduleSize);
    // The rectangles above only collect into one path; this call paints them together.
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.surface());
    return picture;
}

bool QrPicture::writePng(const std::string& text, const std::filesystem::path& file) {
    auto picture = make(text);
    // An absent picture gives false without touching the file.
    return picture && picture->writePng(file);
}

std::optional<render::Bitmap> QrPicture::makeSquare(const std::string& text, int size) {
    if (text.empty() || size < 1 || size > 32767) return std::nullopt;
    Code code = encode(text);
    if (!code) return std::nullopt;
    // The 6 is a margin of three modules on each side. Size 270 with a 21-module code gives 270 /
    // 27 = 10 pixels per module, the first one starting at 30. Other sizes can give a fractional
    // side, so module edges may fall between pixels.
    const double side = double(size) / (code->width + 6);
    render::Bitmap picture(size, size);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < code->width; ++i)
        for (int j = 0; j < code->width; ++j)
            if (dark(*code, i, j)) cairo_rectangle(cr, (j + 3) * side, (i + 3) * side, side, side);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.surface());
    return picture;
}

std::shared_ptr<ui::Image> imageOf(const render::Bitmap& bitmap) {
    cairo_surface_t* s = bitmap.surface();
    // Pending drawing must reach the surface's memory before its bytes are read directly.
    cairo_surface_flush(s);
    const int w = bitmap.width(), h = bitmap.height(), stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> pixels(size_t(w) * h);
    // Copied row by row because a cairo stride may be longer than the row's w * 4 bytes, while the
    // target array is packed.
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * w], data + size_t(y) * stride, size_t(w) * 4);
    return ui::Image::imageWithPixels(w, h, std::move(pixels));
}

}  // namespace camera
