#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/Geometry.h"

namespace ui {

// A decoded picture. Pixels are 32-bit premultiplied ARGB words in native byte order, rows of
// width * 4 bytes (the renderer's ARGB32 layout, so it wraps them without conversion). A picture
// never changes once made, so one is shared by all who show it.
class Image {
public:
    // The most bytes read from any picture source (file, download, disk cache); a longer one is
    // no picture.
    static constexpr size_t kMaxBytes = 32u << 20;
    // The most pixels of a picture that is decoded (see decodableSize in Image.cpp).
    static constexpr uint64_t kMaxPixels = 4096ull * 4096;

    // A picture among the application package's resources (ns::Bundle). A name without extension is a PNG;
    // the "@2x" variant is preferred (the screen has scale 2). Empty when there is none.
    static std::shared_ptr<Image> imageNamed(const std::string& name);
    // The picture in a file (PNG or JPEG); scale 2 when its name ends in "@2x". Empty when the
    // file is missing or is not a picture. Pictures of regular files are decoded once and kept in
    // the memory cache (ImageMemoryCache) by path, size, modification time and file identity.
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::filesystem::path& path);
    // Empty for bytes that are not a PNG or JPEG picture, or one beyond kMaxBytes or kMaxPixels.
    static std::shared_ptr<Image> imageWithData(std::string_view bytes, double scale = 1);
    // A picture of size points filled with a colour.
    static std::shared_ptr<Image> imageWithColor(const Color& color, Size size, double scale = 1);
    // From premultiplied ARGB words, width * height of them.
    static std::shared_ptr<Image> imageWithPixels(int width, int height, std::vector<uint32_t> pixels,
                                                  double scale = 1);

    Size size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    int stride() const { return pixelWidth_ * 4; }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t pixelAt(int x, int y) const { return pixels_[static_cast<size_t>(y) * pixelWidth_ + x]; }
    // The file it came from, when it came from one.
    const std::string& path() const { return path_; }

    // The same pixels stretched by nine-slice outside the cap insets (points).
    std::shared_ptr<Image> resizableImage(EdgeInsets capInsets) const;
    bool isResizable() const { return resizable_; }
    EdgeInsets capInsets() const { return capInsets_; }

    // Redrawn into a picture of size points at scale 1 (an image context of that size).
    std::shared_ptr<Image> scaledToSize(Size size) const;

private:
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double scale_ = 1;
    std::vector<uint32_t> pixels_;
    std::string path_;
    bool resizable_ = false;
    EdgeInsets capInsets_;
};

}  // namespace ui
