#include "Platform/Camera/QrPicture.h"

#include <qrencode.h>

#include <memory>

namespace camera {

std::optional<render::Bitmap> QrPicture::make(const std::string& text, int moduleSize, int quietZone) {
    if (moduleSize < 1 || quietZone < 0) return std::nullopt;
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                          QR_ECLEVEL_L),
        QRcode_free);
    if (!code) return std::nullopt;
    const int modules = code->width + 2 * quietZone;
    if (modules * moduleSize > 32767) return std::nullopt;
    render::Bitmap picture(modules * moduleSize, modules * moduleSize);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                cairo_rectangle(cr, (x + quietZone) * moduleSize, (y + quietZone) * moduleSize, moduleSize,
                                moduleSize);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.surface());
    return picture;
}

bool QrPicture::writePng(const std::string& text, const std::filesystem::path& file) {
    auto picture = make(text);
    return picture && picture->writePng(file);
}

}  // namespace camera
