#pragma once

#include <filesystem>

#include "Platform/Render/Bitmap.h"

namespace ui {
class View;
}

namespace render {

// Pictures of a view tree as the screen shows it: each view's placement (centre, bounds,
// transform), alpha, hidden flag, clipping, corner radius, border and background, then its own
// drawing, then its subviews in order. Layout that is due runs first.
class Snapshot {
public:
    static constexpr double kScale = 2;  // the phone's screen

    // The view and its subviews in a picture of the view's bounds size times scale. A window is
    // drawn over black, as the screen behind it; any other view over transparent pixels.
    static Bitmap render(ui::View& view, double scale = kScale);
    // The same, written to a PNG file. False when the file cannot be written.
    static bool writePng(ui::View& view, const std::filesystem::path& file, double scale = kScale);
};

}  // namespace render
