/*
 * Softens a rectangle of an ARGB32 image surface by averaging its bytes in place. The rectangle
 * and radius are taken from user space to the target's pixels and cut to its edges, then three
 * rounds of box averages run along the rows and then the columns. Targets of another kind or
 * format, empty areas and radii that round to nothing are left as they are.
 */
#include "Platform/Render/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace render {

namespace {

// One box pass of the given radius over count pixels that lie step bytes apart, each of the four
// bytes of a pixel apart; the edges repeat their last pixel.
void boxPass(uint8_t* first, int count, int step, int radius, std::vector<int>& line) {
    // The pixels are copied first, since the averages are written over the very bytes that later
    // sums still need.
    line.resize(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) line[static_cast<size_t>(i) * 4 + c] = first[i * step + c];
    const int width = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        auto at = [&](int i) { return line[static_cast<size_t>(std::clamp(i, 0, count - 1)) * 4 + c]; };
        // A running sum makes the cost per pixel independent of the radius. With radius 1 over 10,
        // 40, 70 it starts at 10 + 10 + 40 = 60 and writes 20, then adds 70 and drops 10 to write
        // 40, then does so again to write 60.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < count; ++i) {
            first[i * step + c] = static_cast<uint8_t>(sum / width);
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
}

}  // namespace

void blurUnder(cairo_t* cr, const ui::Rect& r, double radius) {
    // Inside a pushed group this is the group's own surface, so only what that group holds gets
    // blurred.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return;
    double x0 = r.x(), y0 = r.y(), x1 = r.maxX(), y1 = r.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    double dx = radius, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    // A group's surface may start away from the device origin; its offset turns device coordinates
    // into positions in its own pixels.
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    const int left = std::clamp(static_cast<int>(std::floor(std::min(x0, x1) + offsetX)), 0, width);
    const int right = std::clamp(static_cast<int>(std::ceil(std::max(x0, x1) + offsetX)), 0, width);
    const int top = std::clamp(static_cast<int>(std::floor(std::min(y0, y1) + offsetY)), 0, height);
    const int bottom = std::clamp(static_cast<int>(std::ceil(std::max(y0, y1) + offsetY)), 0, height);
    // Three passes of a third of the radius come close to one Gaussian of that radius.
    const int pass = static_cast<int>(std::lround(std::hypot(dx, dy) / 3));
    // A radius of 20 points at scale 2 gives 40 / 3, so passes of 13 pixels; one of 1 pixel rounds
    // to 0 and blurs nothing.
    if (right <= left || bottom <= top || pass <= 0) return;

    cairo_surface_flush(target);
    uint8_t* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    std::vector<int> line;
    for (int round = 0; round < 3; ++round) {
        for (int y = top; y < bottom; ++y) boxPass(data + y * stride + left * 4, right - left, 4, pass, line);
        for (int x = left; x < right; ++x)
            boxPass(data + top * stride + x * 4, bottom - top, stride, pass, line);
    }
    // Cairo must be told that the bytes changed behind its back.
    cairo_surface_mark_dirty(target);
}

}  // namespace render
