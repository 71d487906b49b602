/*
 * Encodes a picture's 32-bit pixels, alpha in the top byte and then red, green and blue, into PNG
 * or JPEG file bytes held in memory. Both encoders turn away a picture with a side of 0 or less
 * before any buffer is sized. The PNG path converts the whole picture first, as PNG stores
 * straight alpha; the JPEG path feeds the library one row at a time and drops the alpha.
 */
#include "Platform/UIKit/ImageRepresentation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <cstdio>

namespace ui {

std::optional<std::string> imagePNGRepresentation(const Image& image) {
    if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return std::nullopt;
    size_t count = static_cast<size_t>(image.pixelWidth()) * image.pixelHeight();
    std::vector<unsigned char> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = image.pixels()[i];
        // Rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0
        // gives 0 and avoids the division.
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
    // Only measures: this call sets size, which the string needs before the real write. Row stride
    // 0 means tightly packed rows.
    if (!png_image_write_get_memory_size(img, size, 0, rgba.data(), 0, nullptr)) return std::nullopt;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
        return std::nullopt;
    // The write sets size to the bytes it produced, so any surplus is cut.
    bytes.resize(size);
    return bytes;
}

std::optional<std::string> imageJPEGRepresentation(const Image& image, double quality) {
    if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return std::nullopt;
    const auto width = static_cast<size_t>(image.pixelWidth());
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    // Nothing here can fail but memory: the library's default handler ends the program then.
    jpeg_create_compress(&cinfo);
    // Starting from null and 0 makes the library allocate the buffer, which this function then
    // owns.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = static_cast<JDIMENSION>(image.pixelWidth());
    cinfo.image_height = static_cast<JDIMENSION>(image.pixelHeight());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space, so that is set before; it also resets the quality, so the caller's
    // quality is set after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(width * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* pixels = image.pixels() + cinfo.next_scanline * width;
        // Premultiplied colour is the colour over black.
        for (size_t x = 0; x < width; ++x) {
            row[x * 3] = static_cast<unsigned char>((pixels[x] >> 16) & 0xff);
            row[x * 3 + 1] = static_cast<unsigned char>((pixels[x] >> 8) & 0xff);
            row[x * 3 + 2] = static_cast<unsigned char>(pixels[x] & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Flushes the last data and settles out and outSize, so they are read only after this.
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor does not release the output buffer.
    free(out);
    return bytes;
}

}  // namespace ui
