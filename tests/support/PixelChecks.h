#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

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

// The shot shows the picture stretched over `frame` (window points): nine in ten of the picture's
// opaque pixels have their colour there. Another picture, a word or an empty place in its stead
// fails.
// Only the part of the frame inside clip (when given) is looked at.
inline testing::AssertionResult showsPicture(const render::Bitmap& shot, const ui::Image& picture,
                                             ui::Rect frame, const std::string& name,
                                             std::optional<ui::Rect> clip = std::nullopt) {
    const int left = static_cast<int>(std::lround(frame.x() * 2));
    const int top = static_cast<int>(std::lround(frame.y() * 2));
    const int w = static_cast<int>(std::lround(frame.width() * 2));
    const int h = static_cast<int>(std::lround(frame.height() * 2));
    int opaque = 0, shown = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ix = x * picture.pixelWidth() / w, iy = y * picture.pixelHeight() / h;
            if (picture.pixelAt(ix, iy) >> 24 != 0xFF) continue;
            const double px = (left + x + 0.5) / 2, py = (top + y + 0.5) / 2;
            if (clip && !(px >= clip->x() && px < clip->maxX() && py >= clip->y() && py < clip->maxY()))
                continue;
            ++opaque;
            // A stretched picture is resampled, so a neighbour of the sampled pixel may be the one shown.
            const auto p = shot.pixel(left + x, top + y);
            bool match = false;
            for (int ny = std::max(0, iy - 1); ny <= std::min(picture.pixelHeight() - 1, iy + 1) && !match;
                 ++ny)
                for (int nx = std::max(0, ix - 1); nx <= std::min(picture.pixelWidth() - 1, ix + 1) && !match;
                     ++nx) {
                    const uint32_t word = picture.pixelAt(nx, ny);
                    const int r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
                    match = std::abs(p.red - r) <= 24 && std::abs(p.green - g) <= 24 &&
                            std::abs(p.blue - b) <= 24;
                }
            if (match) ++shown;
        }
    if (opaque == 0) return testing::AssertionFailure() << name << " has no opaque pixel to look for";
    if (shown * 10 < opaque * 9)
        return testing::AssertionFailure()
               << "only " << shown << " of the " << opaque << " opaque pixels of " << name << " show at ("
               << frame.x() << ", " << frame.y() << ", " << frame.width() << ", " << frame.height() << ")";
    return testing::AssertionSuccess();
}

// The same for the package picture of that name.
inline testing::AssertionResult showsPicture(const render::Bitmap& shot, const std::string& name,
                                             ui::Rect frame) {
    auto picture = ui::Image::imageNamed(name);
    if (!picture) return testing::AssertionFailure() << "the package has no picture " << name;
    return showsPicture(shot, *picture, frame, name);
}

// Where a view lies on the window, in points.
inline ui::Rect onWindow(const ui::View& view, ui::Rect rect) {
    return view.convertRectToView(rect, nullptr);
}
inline ui::Rect onWindow(const ui::View& view) {
    return view.convertRectToView(view.bounds(), nullptr);
}

// The picture view shows its picture where its content mode puts it (stretched, fitted, filled and
// clipped, or centred).
inline testing::AssertionResult showsItsPicture(const render::Bitmap& shot, const ui::ImageView& view,
                                                const std::string& what) {
    const auto& picture = view.image();
    if (!picture) return testing::AssertionFailure() << what << " has no picture";
    const ui::Rect box = onWindow(view);
    const ui::Size size = picture->size();
    double scale = 0;
    switch (view.contentMode()) {
        case ui::ContentMode::ScaleAspectFit:
            scale = std::min(box.width() / size.width, box.height() / size.height);
            break;
        case ui::ContentMode::ScaleAspectFill:
            scale = std::max(box.width() / size.width, box.height() / size.height);
            break;
        case ui::ContentMode::Center:
            scale = 1;
            break;
        default:
            return showsPicture(shot, *picture, box, what, box);
    }
    const double w = size.width * scale, h = size.height * scale;
    return showsPicture(shot, *picture,
                        {box.x() + (box.width() - w) / 2, box.y() + (box.height() - h) / 2, w, h}, what, box);
}

inline bool shown(const ui::View& view) {
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() <= 0) return false;
    return true;
}

// The shown label under root whose text is exactly this, depth first; null when there is none.
inline std::shared_ptr<ui::Label> labelShowing(const std::shared_ptr<ui::View>& root,
                                               const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(root);
        label && label->text() == text && shown(*label))
        return label;
    for (const auto& child : root->subviews())
        if (auto found = labelShowing(child, text)) return found;
    return nullptr;
}

// The label's text is drawn where it says: some pixel of its text's place has the label's colour.
inline testing::AssertionResult drawsItsText(const render::Bitmap& shot, const ui::Label& label) {
    const ui::Rect place = onWindow(label, label.textRect());
    const ui::Color& c = label.textColor();
    const int r = static_cast<int>(std::lround(c.red * 255)),
              g = static_cast<int>(std::lround(c.green * 255)),
              b = static_cast<int>(std::lround(c.blue * 255));
    for (double y = place.y(); y < place.maxY(); y += 0.5)
        for (double x = place.x(); x < place.maxX(); x += 0.5) {
            const auto p = at(shot, x, y);
            if (std::abs(p.red - r) <= 40 && std::abs(p.green - g) <= 40 && std::abs(p.blue - b) <= 40)
                return testing::AssertionSuccess();
        }
    return testing::AssertionFailure() << "no pixel of \"" << label.text() << "\"'s colour where it is drawn";
}

// Two labels' texts do not lie over each other on the window.
inline testing::AssertionResult textsApart(const ui::Label& a, const ui::Label& b) {
    const ui::Rect one = onWindow(a, a.textRect()), other = onWindow(b, b.textRect());
    const bool overlap =
        one.x() < other.maxX() && other.x() < one.maxX() && one.y() < other.maxY() && other.y() < one.maxY();
    if (!overlap) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << a.text() << "\" lies over \"" << b.text() << "\"";
}

}  // namespace testing_support
