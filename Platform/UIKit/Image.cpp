/*
 * Turns files, encoded bytes, colours and raw words into immutable premultiplied ARGB pictures,
 * and resamples them. A named picture becomes a path in the package, the path is looked up in the
 * memory cache, and on a miss the file is read and decoded by its signature. Bytes and pixel
 * counts are bounded before the large allocations they would cause. New pixels reach a picture
 * through imageWithPixels, which checks that their count fits the dimensions.
 */
#include "Platform/UIKit/Image.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/ImageMemoryCache.h"
#include "Platform/UIKit/ImageSize.h"
#include "Platform/UIKit/MissingPictures.h"

namespace ui {

// The device shows 640 x 1136 pixels; its largest legitimate pictures are panoramas of a few
// thousand pixels across (the panorama viewer reduces them to fit 2048 x 1024) and full-screen
// backgrounds. 4096 x 4096 pixels (64 MB decoded) leaves room above both; a larger picture is
// refused as a broken one is, so that no header can ask for gigabytes.
bool decodableSize(uint64_t width, uint64_t height) {
    // Each side is bounded before multiplying, so the product is at most 2^24 * 2^24 = 2^48 and
    // cannot overflow 64 bits.
    return width > 0 && height > 0 && width <= Image::kMaxPixels && height <= Image::kMaxPixels &&
           width * height <= Image::kMaxPixels;
}

namespace {

// Premultiplies with rounding to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
// Alpha 255 leaves a colour as it is, and alpha 0 makes the whole word 0.
uint32_t pack(unsigned a, unsigned r, unsigned g, unsigned b) {
    auto pm = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
}

bool decodePng(std::string_view bytes, int& w, int& h, std::vector<uint32_t>& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
    if (!decodableSize(img.width, img.height)) {
        // The begin call allocated state inside img, which must be released when leaving early; a
        // successful finish call releases it itself.
        png_image_free(&img);
        return false;
    }
    // Must precede PNG_IMAGE_SIZE, which depends on the format: with RGBA it is four bytes a
    // pixel, as the loop below reads them.
    img.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    w = static_cast<int>(img.width);
    h = static_cast<int>(img.height);
    out.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        out[i] = pack(p[3], p[0], p[1], p[2]);
    }
    return true;
}

// mgr must stay the first member: libjpeg hands back only a pointer to it, and jpegFail casts that
// pointer to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit never returns, and its default ends the process. The jump goes
// back to the setjmp in decodeJpeg instead, which cleans up and answers false.
void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void jpegQuiet(j_common_ptr, int) {}

bool decodeJpeg(std::string_view bytes, int& w, int& h, std::vector<uint32_t>& out) {
    jpeg_decompress_struct info{};
    JpegError err{};
    // Declared before setjmp so that the jump does not skip its destructor; a vector created after
    // it would be jumped over.
    std::vector<unsigned char> row;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegQuiet;
    // Reached again with a nonzero value when a libjpeg call below fails. info starts zeroed, so
    // destroying it is harmless even if creation itself failed.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    if (!decodableSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Reading the header sets a default colour space, so this comes after it and before
    // decompression starts. It gives the three bytes a pixel that row is sized for.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    out.resize(static_cast<size_t>(w) * h);
    row.resize(static_cast<size_t>(w) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        size_t y = info.output_scanline;
        unsigned char* rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < w; ++x) out[y * w + x] = pack(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The bytes of a file (of about `expected` bytes), none when it cannot be read or holds more than
// limit bytes.
std::optional<std::string> readAtMost(const std::filesystem::path& path, size_t expected, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.reserve(std::min(expected, limit));
    char chunk[1 << 16];
    // The last, short chunk makes read fail but still leaves its count in gcount. A file of 70000
    // bytes comes as 65536, then 4464 with a failed read, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        // Counts the bytes really read, since the file may have grown past its expected size or
        // have had none to tell.
        if (bytes.size() + static_cast<size_t>(in.gcount()) > limit) return std::nullopt;
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    }
    return bytes;
}

// The memory cache's key of a file's picture: a rewritten file has another size or time, and a
// file replaced by a rename another identity.
std::string fileKey(const std::filesystem::path& path, const struct stat& file) {
    // The path belongs in the key even beside the file identity: a picture's path and its scale
    // come from the name, so two links to one file need separate pictures.
    return "file:" + std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino) + ":" +
           std::to_string(file.st_size) + ":" + std::to_string(file.st_mtim.tv_sec) + "." +
           std::to_string(file.st_mtim.tv_nsec) + ":" + path.string();
}

double scaleOfName(const std::filesystem::path& path) {
    std::string stem = path.stem().string();
    return stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0 ? 2 : 1;
}

std::shared_ptr<Image> packagePicture(const std::string& name) {
    std::filesystem::path folder = ns::Bundle::mainBundle().resourcePath();
    if (folder.empty()) return nullptr;
    std::filesystem::path given(name);
    std::string ext = given.has_extension() ? given.extension().string() : ".png";
    std::filesystem::path base = given.parent_path() / given.stem();
    if (scaleOfName(given) == 1) {
        auto retina = folder / base;
        retina += "@2x" + ext;
        if (auto img = Image::imageWithContentsOfFile(retina)) return img;
    }
    auto plain = folder / base;
    plain += ext;
    return Image::imageWithContentsOfFile(plain);
}

}  // namespace

std::shared_ptr<Image> Image::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto img = packagePicture(name);
    if (!img) MissingPictures::note(name);
    return img;
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::filesystem::path& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return nullptr;
    // Only a regular file has a size and time that tell when it changes.
    const bool cacheable = S_ISREG(file.st_mode);
    if (cacheable && static_cast<uint64_t>(file.st_size) > kMaxBytes) return nullptr;
    // The key describes the file before it is read, so a rewrite that later changes its size or
    // time leads to another key on the next call.
    const std::string key = cacheable ? fileKey(path, file) : std::string();
    if (cacheable) {
        if (auto cached = ImageMemoryCache::shared().image(key))
            return std::const_pointer_cast<Image>(cached);
    }
    auto bytes = readAtMost(path, cacheable ? static_cast<size_t>(file.st_size) : 0, kMaxBytes);
    if (!bytes) return nullptr;
    auto img = imageWithData(*bytes, scaleOfName(path));
    if (!img) return nullptr;
    // Set before the insert, because from then on other threads may get this picture from the
    // cache.
    img->path_ = path.string();
    if (cacheable) ImageMemoryCache::shared().insert(key, img);
    return img;
}

std::shared_ptr<Image> Image::imageWithData(std::string_view bytes, double scale) {
    if (bytes.size() > kMaxBytes) return nullptr;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool ok = false;
    // The leading bytes choose the decoder, not the file's extension, so a JPEG named .png still
    // loads.
    if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0) {
        ok = decodePng(bytes, w, h, px);
    } else if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
               static_cast<unsigned char>(bytes[1]) == 0xD8) {
        ok = decodeJpeg(bytes, w, h, px);
    }
    if (!ok || w <= 0 || h <= 0) return nullptr;
    return imageWithPixels(w, h, std::move(px), scale);
}

std::shared_ptr<Image> Image::imageWithColor(const Color& color, Size size, double scale) {
    // Rounds up and keeps at least one pixel: 10.2 points at scale 2 are 20.4, so 21 pixels, and
    // an empty size gives 1 x 1.
    int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    auto c = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    uint32_t word = pack(c(color.alpha), c(color.red), c(color.green), c(color.blue));
    return imageWithPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, word), scale);
}

std::shared_ptr<Image> Image::imageWithPixels(int width, int height, std::vector<uint32_t> pixels,
                                              double scale) {
    // pixelAt indexes without a check and size() divides by the scale, so both rely on what is
    // refused here.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height || scale <= 0)
        return nullptr;
    auto img = std::make_shared<Image>();
    img->pixelWidth_ = width;
    img->pixelHeight_ = height;
    img->scale_ = scale;
    img->pixels_ = std::move(pixels);
    return img;
}

std::shared_ptr<Image> Image::resizableImage(EdgeInsets capInsets) const {
    // Copies the pixels too; the original stays unchanged for those who share it.
    auto img = std::make_shared<Image>(*this);
    img->resizable_ = true;
    img->capInsets_ = capInsets;
    return img;
}

std::shared_ptr<Image> Image::scaledToSize(Size size) const {
    int w = static_cast<int>(std::lround(size.width));
    int h = static_cast<int>(std::lround(size.height));
    if (w <= 0 || h <= 0) return nullptr;
    // Bilinear sampling of the premultiplied channels, pixel centres mapped onto pixel centres.
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    double sx = static_cast<double>(pixelWidth_) / w, sy = static_cast<double>(pixelHeight_) / h;
    for (int y = 0; y < h; ++y) {
        // Halving 4 rows to 2 puts row 0 at 0.5 * 2 - 0.5 = 0.5, an even mix of source rows 0 and
        // 1. Enlarging 2 to 4 gives -0.25 for row 0, which the clamp moves to the edge.
        double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, pixelHeight_ - 1.0);
        int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, pixelHeight_ - 1);
        double ty = fy - y0;
        for (int x = 0; x < w; ++x) {
            double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, pixelWidth_ - 1.0);
            int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, pixelWidth_ - 1);
            double tx = fx - x0;
            uint32_t word = 0;
            // Premultiplied channels can be mixed alike, without hidden colour bleeding out of
            // transparent pixels. The weights add up to 1, so a result stays within 0 to 255 and
            // cannot spill into the next channel.
            for (int shift = 0; shift < 32; shift += 8) {
                auto ch = [&](int px, int py) { return (pixelAt(px, py) >> shift) & 0xFF; };
                double top = ch(x0, y0) * (1 - tx) + ch(x1, y0) * tx;
                double bottom = ch(x0, y1) * (1 - tx) + ch(x1, y1) * tx;
                word |= static_cast<uint32_t>(std::lround(top * (1 - ty) + bottom * ty)) << shift;
            }
            out[static_cast<size_t>(y) * w + x] = word;
        }
    }
    return imageWithPixels(w, h, std::move(out), 1);
}

}  // namespace ui
