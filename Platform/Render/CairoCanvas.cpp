/*
 * Turns canvas calls into Cairo paths, fills and strokes on a context that the caller owns. Shapes
 * build a fresh path, then setSource picks a flat colour or a tiled picture, then the path is
 * painted. Pictures go through paintSlice, once for a plain stretch or nine times when they have
 * cap insets. Text is laid out by TextLayout with the Pango context made here. Each shape replaces
 * the context's current path and source, so callers can't rely on either surviving a call.
 */
#include "Platform/Render/CairoCanvas.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/TextLayout.h"
#include "Platform/UIKit/Image.h"

namespace render {

CairoCanvas::CairoCanvas(cairo_t* cr)
    : cr_(cr), pango_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    configureContext(pango_);
}

CairoCanvas::~CairoCanvas() {
    g_object_unref(pango_);
}

namespace {

// The picture's pixels as a Cairo surface, without copying (the layouts are the same).
cairo_surface_t* wrap(const ui::Image& image) {
    // Cairo asks for writable bytes, but the surface serves only as a source here. It doesn't own
    // them, so the image has to outlive every use of the surface.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels()));
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.pixelWidth(),
                                               image.pixelHeight(), image.stride());
}

// A scale of 0 would make drawImage divide by zero and give setSource a matrix that can't be
// inverted.
bool drawable(const ui::Image& image) {
    return image.pixelWidth() > 0 && image.pixelHeight() > 0 && image.scale() > 0;
}

}  // namespace

void CairoCanvas::setSource(const ui::Color& c) {
    if (c.pattern && drawable(*c.pattern)) {
        // A picture tiled from the origin of the view's space, in points.
        cairo_surface_t* surface = wrap(*c.pattern);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        // A pattern matrix leads from user space to the picture, not the other way: at scale 2,
        // the point 10 reads pixel 20, so the tile shows at half its pixel size.
        cairo_matrix_init_scale(&m, c.pattern->scale(), c.pattern->scale());
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr_, pattern);
        // The context holds its own reference to the pattern, and the pattern one to the surface,
        // so both can be let go here.
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(surface);
        return;
    }
    cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha);
}

void CairoCanvas::paintSlice(cairo_surface_t* surface, const ui::Rect& from, const ui::Rect& to,
                             double alpha) {
    // Nine-slice drawing passes empty slices wherever a cap is 0; leaving early also keeps the
    // scale below from dividing by zero.
    if (from.isEmpty() || to.isEmpty()) return;
    // The slice alone, so that smoothing at its edges does not pull in the pixels beside it.
    cairo_surface_t* slice =
        cairo_surface_create_for_rectangle(surface, from.x(), from.y(), from.width(), from.height());
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, to.x(), to.y(), to.width(), to.height());
    cairo_clip(cr_);
    // The source is set after the move and the scaling, because Cairo fixes a pattern to the user
    // space current at that time. A slice 10 pixels wide going to 40 points is scaled by 4.
    cairo_translate(cr_, to.x(), to.y());
    cairo_scale(cr_, to.width() / from.width(), to.height() / from.height());
    cairo_set_source_surface(cr_, slice, 0, 0);
    // Samples just past the slice repeat its edge pixels; otherwise they would be transparent and
    // the seams between slices would fade.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    cairo_surface_destroy(slice);
}

void appendRoundedRect(cairo_t* cr, const ui::Rect& r, double radius) {
    cairo_new_path(cr);
    // A radius of 50 on a 100 by 20 rectangle becomes 10, which gives round ends.
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        return;
    }
    const double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    cairo_new_sub_path(cr);
    // With y growing downwards, -M_PI / 2 points up, so the arcs run clockwise from the top right
    // corner. Cairo joins each arc to the one before with a straight line, which makes the sides.
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void CairoCanvas::fillRect(const ui::Rect& r, const ui::Color& c, double cornerRadius) {
    if (r.isEmpty() || c.isClear()) return;
    appendRoundedRect(cr_, r, cornerRadius);
    setSource(c);
    cairo_fill(cr_);
}

// The line is centred on the edge of r, so half its width falls outside. A caller that wants it
// inside insets r by half the width first, as drawView does for borders.
void CairoCanvas::strokeRect(const ui::Rect& r, const ui::Color& c, double lineWidth, double cornerRadius) {
    if (lineWidth <= 0 || c.isClear()) return;
    appendRoundedRect(cr_, r, cornerRadius);
    setSource(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void CairoCanvas::fillEllipse(const ui::Rect& r, const ui::Color& c) {
    if (r.isEmpty() || c.isClear()) return;
    // A unit circle drawn in a stretched space becomes the ellipse. The path outlives the restore,
    // which comes before setSource so that a tiled picture isn't stretched along with the circle.
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_translate(cr_, r.midX(), r.midY());
    cairo_scale(cr_, r.width() / 2, r.height() / 2);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    setSource(c);
    cairo_fill(cr_);
}

void CairoCanvas::drawLine(ui::Point from, ui::Point to, const ui::Color& c, double lineWidth) {
    if (lineWidth <= 0 || c.isClear()) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    setSource(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void CairoCanvas::drawImage(const ui::Image& image, const ui::Rect& r, double alpha) {
    if (r.isEmpty() || alpha <= 0 || !drawable(image)) return;
    cairo_surface_t* surface = wrap(image);
    const double pw = image.pixelWidth(), ph = image.pixelHeight(), scale = image.scale();
    ui::EdgeInsets caps = image.isResizable() ? image.capInsets() : ui::EdgeInsets{};
    if (caps == ui::EdgeInsets{}) {
        paintSlice(surface, {0, 0, pw, ph}, r, alpha);
        cairo_surface_destroy(surface);
        return;
    }
    // Nine slices: the corners keep their size, the edges stretch along, the middle both ways.
    // Caps are in points; where the target is smaller than the caps, they shrink in proportion.
    auto clampCaps = [](double& a, double& b, double limit) {
        // Caps can't overlap in the picture: at a width of 10 points, caps of 8 and 6 become 8 and
        // 2.
        a = std::clamp(a, 0.0, limit);
        b = std::clamp(b, 0.0, limit - a);
    };
    clampCaps(caps.left, caps.right, pw / scale);
    clampCaps(caps.top, caps.bottom, ph / scale);
    // Caps of 10 and 10 on a target 15 wide give 0.75, so each takes 7.5 and the middle shrinks to
    // nothing. The tiny floor avoids dividing by zero when both caps are 0; the factor is then 1
    // for any target of ordinary size.
    const double sx = std::min(1.0, r.width() / std::max(caps.left + caps.right, 1e-9));
    const double sy = std::min(1.0, r.height() / std::max(caps.top + caps.bottom, 1e-9));
    // Cuts in the picture are in pixels, those in the target in points. For 20 pixels at scale 2
    // with caps of 4 points, the source cuts are 0, 8, 12, 20; on a target from 0 to 50 they land
    // at 0, 4, 46, 50.
    const double srcX[4] = {0, caps.left * scale, pw - caps.right * scale, pw};
    const double srcY[4] = {0, caps.top * scale, ph - caps.bottom * scale, ph};
    const double dstX[4] = {r.minX(), r.minX() + caps.left * sx, r.maxX() - caps.right * sx, r.maxX()};
    const double dstY[4] = {r.minY(), r.minY() + caps.top * sy, r.maxY() - caps.bottom * sy, r.maxY()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            paintSlice(surface, {srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]},
                       {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]}, alpha);
    cairo_surface_destroy(surface);
}

void CairoCanvas::drawText(std::string_view text, const ui::Rect& r, const ui::Font& font,
                           const ui::Color& color, ui::TextAlignment alignment, ui::LineBreakMode mode,
                           int maxLines, const ui::ParagraphStyle& paragraph) {
    if (text.empty() || color.isClear()) return;
    // Laid out unscaled, exactly as the measurer lays it out; Cairo scales the glyphs as it draws
    // them. (With the drawing's scale in its context, Pango no longer cuts a text at the box's height
    // and the text wraps on below the label.)
    TextLayout layout(pango_, text, font, {r.width(), r.height(), maxLines, alignment, paragraph}, mode);
    setSource(color);
    layout.draw(cr_, r.origin);
}

// Each save needs its restore, which also brings back the earlier clip, source and transform.
void CairoCanvas::save() {
    cairo_save(cr_);
}
void CairoCanvas::restore() {
    cairo_restore(cr_);
}

// Clips only narrow: the new area is the overlap with the current one, and restore is the way back
// to a wider one.
void CairoCanvas::clip(const ui::Rect& r) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr_);
}

}  // namespace render
