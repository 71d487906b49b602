/*
 * Converts pictures between premultiplied pixel words and JPEG, PNG or base64 text, and makes
 * resized copies. Both encoders unpack the pixels into one tightly packed byte buffer and hand
 * that to libjpeg or libpng. The resizing functions let the image class resample, then work on the
 * pixel words directly: one clears the corners, the other cuts out the middle. Failure comes back
 * as an empty string or a null pointer, so callers have to test the result.
 */
#include "Classes/ShareFunction/Photo.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "Classes/ShareFunction/DataBase64.h"
#include "Platform/UIKit/Image.h"

namespace {

constexpr double kCornerRadius = 10;

// Unpremultiplied R, G, B, A bytes of a premultiplied ARGB word.
void unpack(uint32_t word, uint8_t out[4]) {
    unsigned a = word >> 24;
    for (int i = 0; i < 3; ++i) {
        unsigned c = (word >> (16 - 8 * i)) & 0xFF;
        // Adding a / 2 rounds to the nearest value: alpha 128 with a stored 64 gives (16320 + 64)
        // / 128 = 128. Alpha 0 would divide by zero, so it yields black, and a stored colour above
        // its alpha is capped at 255.
        out[i] = static_cast<uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
    }
    out[3] = static_cast<uint8_t>(a);
}

struct JpegError {
    // Has to stay the first member: jpegFail turns libjpeg's pointer to mgr back into a JpegError
    // pointer.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process, so this
// jumps back to the setjmp in jpegData.
void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

}  // namespace

std::string Photo::jpegData(const ui::Image& image, int quality) {
    int w = image.pixelWidth(), h = image.pixelHeight();
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t px[4];
            unpack(image.pixelAt(x, y), px);
            std::copy(px, px + 3, &rows[(static_cast<size_t>(y) * w + x) * 3]);
        }
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Set before the first libjpeg call, because the calls below can fail and land here. info
    // starts zeroed, so it can be destroyed even when its creation did not finish.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // The 0 that image2String asks for becomes 1 here.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which both picks the row and ends the loop.
        JSAMPROW row = &rows[static_cast<size_t>(info.next_scanline) * w * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The copy has to wait for jpeg_finish_compress, which flushes the last bytes and settles
    // buffer and size.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::string Photo::pngData(const ui::Image& image) {
    int w = image.pixelWidth(), h = image.pixelHeight();
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) unpack(image.pixelAt(x, y), &rgba[(static_cast<size_t>(y) * w + x) * 4]);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a target, libpng only reports the size needed; the second call writes. The row
    // stride 0 stands for rows packed without gaps.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

std::string Photo::image2String(const ui::Image& image) {
    std::string jpeg = jpegData(image, 0);
    return DataBase64::base64Encoding(std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
}

std::shared_ptr<ui::Image> Photo::string2Image(std::string_view text) {
    auto bytes = DataBase64::dataWithBase64EncodedString(text);
    return ui::Image::imageWithData(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::shared_ptr<ui::Image> Photo::createRoundedRectImage(const ui::Image& image, int width, int height) {
    auto drawn = image.scaledToSize({static_cast<double>(width), static_cast<double>(height)});
    if (!drawn) return nullptr;
    std::vector<uint32_t> pixels(drawn->pixels(), drawn->pixels() + static_cast<size_t>(width) * height);
    // Half the shorter side limits the radius, which keeps the clamp bounds below in order: a 12 x
    // 40 picture gets radius 6.
    double r = std::min({kCornerRadius, width / 2.0, height / 2.0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance of the pixel centre from the nearest corner circle's centre.
            double cx = std::clamp(x + 0.5, r, width - r), cy = std::clamp(y + 0.5, r, height - r);
            // Away from the corners the distance is 0 in at least one direction, so the pixel
            // stays. At radius 10, pixel (2, 2) is 10.6 from (10, 10) and is cleared, while (3, 3)
            // at 9.2 is kept. The edge is hard, without partial opacity.
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r) pixels[static_cast<size_t>(y) * width + x] = 0;
        }
    return ui::Image::imageWithPixels(width, height, std::move(pixels));
}

std::shared_ptr<ui::Image> Photo::scaleImage(const ui::Image& image, int width, int height) {
    int iw = image.pixelWidth(), ih = image.pixelHeight();
    if (iw <= 0 || ih <= 0 || width <= 0 || height <= 0) return nullptr;
    // The larger ratio makes both sides reach the target: 400 x 200 into 100 x 100 takes 0.5,
    // giving 200 x 100, of which columns 50 to 149 are kept.
    double factor = std::max(static_cast<double>(width) / iw, static_cast<double>(height) / ih);
    // Rounding must not leave a side short of the target, or the crop would read outside the
    // scaled picture.
    int sw = std::max(width, static_cast<int>(std::lround(iw * factor)));
    int sh = std::max(height, static_cast<int>(std::lround(ih * factor)));
    auto scaled = image.scaledToSize({static_cast<double>(sw), static_cast<double>(sh)});
    if (!scaled) return nullptr;
    int left = (sw - width) / 2, top = (sh - height) / 2;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = scaled->pixelAt(left + x, top + y);
    return ui::Image::imageWithPixels(width, height, std::move(pixels));
}

std::string Photo::scaleData(std::string_view bytes, int width, int height) {
    auto image = ui::Image::imageWithData(bytes);
    auto scaled = image ? scaleImage(*image, width, height) : nullptr;
    return scaled ? pngData(*scaled) : std::string();
}
