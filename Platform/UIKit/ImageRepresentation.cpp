#include "Platform/UIKit/ImageRepresentation.h"

#include <vector>

#include <png.h>

namespace ui {

std::optional<std::string> imagePNGRepresentation(const Image& image) {
    if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return std::nullopt;
    size_t count = static_cast<size_t>(image.pixelWidth()) * image.pixelHeight();
    std::vector<unsigned char> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = image.pixels()[i];
        unsigned a = p >> 24;
        // Undo the premultiplication.
        auto channel = [a](unsigned c) { return a ? static_cast<unsigned char>((c * 255 + a / 2) / a) : 0; };
        rgba[i * 4] = channel((p >> 16) & 0xff);
        rgba[i * 4 + 1] = channel((p >> 8) & 0xff);
        rgba[i * 4 + 2] = channel(p & 0xff);
        rgba[i * 4 + 3] = static_cast<unsigned char>(a);
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.pixelWidth());
    img.height = static_cast<png_uint_32>(image.pixelHeight());
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(img, size, 0, rgba.data(), 0, nullptr)) return std::nullopt;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace ui
