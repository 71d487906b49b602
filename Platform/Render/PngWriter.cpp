/*
 * Encodes a Cairo image surface as a PNG file through libpng. The surface is checked and flushed
 * before the file is opened, then scanned for translucent pixels to choose between RGB and RGBA.
 * Rows are converted one at a time into a single buffer and passed on. Failure at any step comes
 * back as false.
 */
#include "Platform/Render/PngWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

namespace render {

namespace {

// A borrowed view of the surface's pixels, valid only while the surface lives and isn't drawn on.
struct Surface {
    const unsigned char* data;
    int width, height, stride;
    bool hasAlpha;

    uint32_t word(int x, int y) const {
        uint32_t w;
        // Gives the pixel as a native integer with alpha in the top byte, whatever the machine's
        // byte order.
        std::memcpy(&w, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
        return w;
    }
    bool opaque() const {
        // The top byte of an RGB24 pixel is unused and may hold anything, so it isn't looked at.
        if (!hasAlpha) return true;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (word(x, y) >> 24 != 0xFF) return false;
        return true;
    }
};

// One row as 8-bit RGB.
void rgbRow(const Surface& s, int y, unsigned char* out) {
    // Used only for opaque pictures, where premultiplied and plain colours are the same.
    for (int x = 0; x < s.width; ++x, out += 3) {
        const uint32_t w = s.word(x, y);
        out[0] = static_cast<unsigned char>(w >> 16);
        out[1] = static_cast<unsigned char>(w >> 8);
        out[2] = static_cast<unsigned char>(w);
    }
}

// One row as 8-bit RGBA, unpremultiplied by Cairo's own rounding; transparent pixels all 0.
void rgbaRow(const Surface& s, int y, unsigned char* out) {
    for (int x = 0; x < s.width; ++x, out += 4) {
        const uint32_t w = s.word(x, y);
        const uint32_t a = w >> 24;
        if (a == 0) {
            std::memset(out, 0, 4);
            continue;
        }
        // Adding a / 2 rounds to nearest: 21 at alpha 200 is 26.775 and gives 27, where plain
        // division would give 26.
        auto channel = [a](uint32_t c) { return static_cast<unsigned char>((c * 255 + a / 2) / a); };
        out[0] = channel((w >> 16) & 0xFF);
        out[1] = channel((w >> 8) & 0xFF);
        out[2] = channel(w & 0xFF);
        out[3] = static_cast<unsigned char>(a);
    }
}

// Writes the rows to an open file; false on any libpng error (which jumps back here).
bool writeRows(const Surface& s, bool opaque, std::FILE* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Made before setjmp, so that a jump back never skips its destructor. Four bytes per pixel
    // suffice for either kind of row.
    std::vector<unsigned char> row(static_cast<size_t>(s.width) * 4);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Any libpng error below lands here with a non-zero result. Both pointers were set before this
    // point and don't change until they are destroyed, so they can still be released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 0xFF;
    png_set_bKGD(png, info, &white);  // as Cairo's writer does
    // Screens are mostly flat colour: unfiltered rows at zlib's fastest level come out about as small
    // as Cairo's files (filtered by row, zlib's default level) in a quarter of the time.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // Writes the header and the background, so all settings above have to come first.
    png_write_info(png, info);
    for (int y = 0; y < s.height; ++y) {
        if (opaque) {
            rgbRow(s, y, row.data());
        } else {
            rgbaRow(s, y, row.data());
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngWriter::write(cairo_surface_t* surface, const std::filesystem::path& file) {
    // A surface turned away by these checks leaves an existing file untouched, since opening it
    // below empties it.
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    cairo_surface_flush(surface);
    const Surface s{cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                    format == CAIRO_FORMAT_ARGB32};
    if (!s.data || s.width <= 0 || s.height <= 0) return false;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    // On failure the file stays behind, possibly incomplete; removing it is up to the caller.
    const bool written = writeRows(s, s.opaque(), out);
    // Closing writes out what is still buffered, so a full disk may show only here. The file is
    // closed even when writing the rows failed.
    const bool closed = std::fclose(out) == 0;
    return written && closed;
}

}  // namespace render
