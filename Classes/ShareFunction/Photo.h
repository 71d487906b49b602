#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ui {
class Image;
}

// Picture conversions: base64 text of a JPEG, rounded corners, and scaling that covers a size.
class Photo {
public:
    // Base64 of the picture as JPEG at the lowest quality; empty when it cannot be encoded.
    static std::string image2String(const ui::Image& image);
    // The picture in base64 text; nothing when the text holds no picture.
    static std::shared_ptr<ui::Image> string2Image(std::string_view text);
    // The picture drawn into a rectangle of size pixels whose corners are cut round (radius 10).
    static std::shared_ptr<ui::Image> createRoundedRectImage(const ui::Image& image, int width, int height);
    // The picture scaled to cover width x height pixels, keeping its middle part.
    static std::shared_ptr<ui::Image> scaleImage(const ui::Image& image, int width, int height);
    // The same from picture bytes, as PNG bytes; empty when the bytes hold no picture.
    static std::string scaleData(std::string_view bytes, int width, int height);

    // Encoders: quality 0 to 100.
    static std::string jpegData(const ui::Image& image, int quality);
    static std::string pngData(const ui::Image& image);
};
