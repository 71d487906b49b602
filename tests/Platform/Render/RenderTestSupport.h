#pragma once

#include <optional>

#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/Geometry.h"

namespace render_test {

// The smallest rectangle, in points at the given scale, holding every pixel that is not
// transparent; nothing when the picture is empty.
inline std::optional<ui::Rect> inkBounds(const render::Bitmap& b, double scale) {
    int minX = b.width(), minY = b.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y).alpha > 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return std::nullopt;
    return ui::Rect(minX / scale, minY / scale, (maxX + 1 - minX) / scale, (maxY + 1 - minY) / scale);
}

}  // namespace render_test
