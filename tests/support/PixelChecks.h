#pragma once

#include <cstdlib>

#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/Geometry.h"

// Looking at the pixels of a snapshot of the window (scale 2), in points.
namespace testing_support {

inline render::Bitmap::Pixel at(const render::Bitmap& shot, double x, double y) {
    return shot.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
}

inline bool near(render::Bitmap::Pixel p, int r, int g, int b) {
    return std::abs(p.red - r) < 8 && std::abs(p.green - g) < 8 && std::abs(p.blue - b) < 8;
}

// Some pixel of the area is far from the colour (text or a picture is drawn there).
inline bool marked(const render::Bitmap& shot, ui::Rect area, int r, int g, int b) {
    for (double y = area.y(); y < area.maxY(); y += 0.5)
        for (double x = area.x(); x < area.maxX(); x += 0.5)
            if (!near(at(shot, x, y), r, g, b)) return true;
    return false;
}

}  // namespace testing_support
