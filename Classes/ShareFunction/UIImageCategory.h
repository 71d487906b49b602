#pragma once

#include <memory>

namespace ui {
class Image;
}

// UIImage(Category): the picture redrawn into a new bitmap of the given pixel size (four bytes per
// pixel, alpha first, 32-bit little-endian: the Image layout).
class UIImageCategory {
public:
    static std::shared_ptr<ui::Image> transformWidth(const ui::Image& image, int width, int height);
};
