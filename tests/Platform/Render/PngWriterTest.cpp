/*
 * Checks the PNG writer against Cairo's own: both write the same surface, libpng decodes both
 * files to RGBA, and the pixels must be equal. The colour type is read from the file as well,
 * since an opaque picture has to be stored without an alpha channel and one with a translucent
 * pixel with it. A second test covers a surface and a path for which write must return false.
 */
#include "Platform/Render/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>

#include "tests/support/TestSupport.h"

namespace {

using render::PngWriter;

// A file that cannot be opened gives an empty string, which pixelsOf answers with an empty vector
// and colourTypeOf with an exception from at().
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file's pixels as 8-bit RGBA rows, whatever its colour type.
std::vector<unsigned char> pixelsOf(const std::filesystem::path& file) {
    const std::string bytes = bytesOf(file);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
    // The format is set before PNG_IMAGE_SIZE, which depends on it. libpng fills in alpha 255 for
    // files without alpha, so both colour types can be compared.
    img.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> out(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.data(), 0, nullptr)) return {};
    return out;
}

int colourTypeOf(const std::filesystem::path& file) {
    // Offset 25 follows the signature (8), the chunk's length and type (4 + 4), width and height
    // (4 + 4) and the bit depth (1).
    return static_cast<unsigned char>(bytesOf(file).at(25));  // in the IHDR chunk
}

// A surface of w x h whose pixel (x, y) is the premultiplied word word(x, y).
cairo_surface_t* surface(cairo_format_t format, int w, int h, const std::function<uint32_t(int, int)>& word) {
    cairo_surface_t* s = cairo_image_surface_create(format, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = word(x, y);
            // Rows are found by the stride, which may be larger than w * 4.
            std::memcpy(data + y * cairo_image_surface_get_stride(s) + x * 4, &v, 4);
        }
    // Cairo must be told that the pixels were changed directly. The caller owns the returned
    // surface and destroys it.
    cairo_surface_mark_dirty(s);
    return s;
}

// Premultiplied colour c of alpha a.
uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    // Division rounds down, so no channel exceeds alpha: argb(128, 255, 9, 0) has red 128 and
    // green 4.
    return a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
}

TEST(PngWriter, WritesTheSamePixelsAsCairosOwnWriter) {
    testing_support::TempDir dir;
    struct Case {
        const char* what;
        cairo_surface_t* surface;
        int colourType;
    } cases[] = {
        {"opaque",
         surface(CAIRO_FORMAT_ARGB32, 37, 23,
                 [](int x, int y) { return argb(255, x * 7 % 256, y * 11 % 256, (x ^ y) * 5 % 256); }),
         PNG_COLOR_TYPE_RGB},
        // Every alpha, with colours up to it, and transparent pixels that keep a colour.
        {"translucent",
         surface(CAIRO_FORMAT_ARGB32, 256, 9,
                 [](int x, int y) {
                     if (y == 8) return uint32_t{0x00123456};
                     return argb(x, (x * 3 + y * 40) % 256, 255 - y * 30, y * 31 % 256);
                 }),
         PNG_COLOR_TYPE_RGB_ALPHA},
        {"one translucent pixel",
         surface(CAIRO_FORMAT_ARGB32, 8, 8,
                 [](int x, int y) { return x == 7 && y == 7 ? argb(254, 9, 9, 9) : argb(255, 1, 2, 3); }),
         PNG_COLOR_TYPE_RGB_ALPHA},
        {"no alpha channel",
         surface(CAIRO_FORMAT_RGB24, 16, 5, [](int x, int y) { return uint32_t(x * 0x10203 + y); }),
         PNG_COLOR_TYPE_RGB},
    };
    for (const auto& c : cases) {
        const auto ours = dir.path() / "ours.png", cairos = dir.path() / "cairo.png";
        ASSERT_TRUE(PngWriter::write(c.surface, ours)) << c.what;
        ASSERT_EQ(cairo_surface_write_to_png(c.surface, cairos.c_str()), CAIRO_STATUS_SUCCESS) << c.what;
        const auto pixels = pixelsOf(ours);
        // Without this check, two failed decodes would both be empty and compare equal.
        EXPECT_FALSE(pixels.empty()) << c.what;
        EXPECT_EQ(pixels, pixelsOf(cairos)) << c.what;
        // In the third case only the last pixel, (7, 7), has alpha 254, so the choice must rest on
        // the whole picture.
        EXPECT_EQ(colourTypeOf(ours), c.colourType) << c.what;
        cairo_surface_destroy(c.surface);
    }
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    testing_support::TempDir dir;
    cairo_surface_t* alphaOnly = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    EXPECT_FALSE(PngWriter::write(alphaOnly, dir.path() / "a8.png"));
    EXPECT_FALSE(PngWriter::write(picture, dir.path() / "missing" / "p.png"));
    // The same surface can be written here, so the refusal above comes from the missing folder.
    EXPECT_TRUE(PngWriter::write(picture, dir.path() / "p.png"));
    cairo_surface_destroy(alphaOnly);
    cairo_surface_destroy(picture);
}

}  // namespace
