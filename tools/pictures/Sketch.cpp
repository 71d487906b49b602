/*
 * Wraps a Cairo image surface and its context, and writes the result as PNG or JPEG. The
 * constructor scales the context, so drawing calls work in points while the surface holds pixels.
 * The drawing methods share the context's current path and source: one call builds a path, and a
 * fill or stroke consumes it unless asked to preserve it. Both writers flush the surface first and
 * report failure through their result.
 */
#include "tools/pictures/Sketch.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <pango/pangocairo.h>

namespace pictures {

namespace {
// Pixels per point. It sets both the surface size and the context scale, which must agree or
// drawings would be cropped or leave a margin. The "@2x" in the file names written by main relies
// on it too.
constexpr double kScale = 2;
}

Rgba hex(unsigned rgb, double alpha) {
    // Bits above the lowest 24 are ignored. For example, 0x2e333b gives 46, 51 and 59, each
    // divided by 255: about 0.18, 0.2 and 0.23.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// A size of 320 x 568 points makes a surface of 640 x 1136 pixels, transparent at first. The
// surface must be declared before the context in the class, because members are initialised in
// that order and the context is created from it.
Sketch::Sketch(double width, double height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * kScale)),
                                          static_cast<int>(std::lround(height * kScale)))),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, kScale, kScale);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Sketch::~Sketch() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Sketch::color(Rgba c) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void Sketch::roundedRect(double x, double y, double w, double h, double radius, unsigned corners) const {
    // A corner outside the mask gets radius 0, which shrinks its arc to the plain corner point.
    auto r = [&](unsigned bit) { return (corners & bit) ? radius : 0.0; };
    // Drops the current point, so that no line is drawn from wherever the last call ended to the
    // first arc. The arcs then run clockwise from the top right, and cairo_arc joins them with the
    // straight sides.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r(2), y + r(2), r(2), -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r(4), y + h - r(4), r(4), 0, M_PI / 2);
    cairo_arc(cr_, x + r(8), y + h - r(8), r(8), M_PI / 2, M_PI);
    cairo_arc(cr_, x + r(1), y + r(1), r(1), M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
}

void Sketch::fillVertical(Rgba top, Rgba bottom, double y0, double y1, bool preserve) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    preserve ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(p);
}

void Sketch::stroke(Rgba c, double lineWidth, bool preserve) const {
    color(c);
    cairo_set_line_width(cr_, lineWidth);
    preserve ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Sketch::text(const std::string& text, const std::string& font, Rgba c, double x, double cy,
                  bool leftAligned) const {
    PangoLayout* layout = pango_cairo_create_layout(cr_);
    PangoFontDescription* desc = pango_font_description_from_string(("WenQuanYi Micro Hei " + font).c_str());
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double w = static_cast<double>(logical.width) / PANGO_SCALE;
    const double h = static_cast<double>(logical.height) / PANGO_SCALE;
    color(c);
    // Pango draws from the layout's top left corner, hence the half width and height taken off.
    // The logical box is used rather than the ink, so the height follows the font and not the
    // shapes of the particular glyphs.
    cairo_move_to(cr_, leftAligned ? x : x - w / 2, cy - h / 2);
    pango_cairo_show_layout(cr_, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

bool Sketch::writePng(const std::filesystem::path& file) const {
    // Finishes pending drawing before the pixels are read outside the context.
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Sketch::writeJpeg(const std::filesystem::path& file, int quality) const {
    cairo_surface_flush(surface_);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    const int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);

    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and would overwrite a quality set earlier,
    // so this order has to stay.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own. The
    // stride is in bytes, which is why it is applied before the cast to 32-bit words.
    while (info.next_scanline < info.image_height) {
        const auto* words =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(info.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            // Each word is 0xAARRGGBB: 0xFF2E333B gives the bytes 2E, 33, 3B. Alpha is dropped and
            // Cairo stores colours multiplied by it, so see-through areas would come out darkened
            // towards black.
            row[x * 3] = (words[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (words[x] >> 8) & 0xFF;
            row[x * 3 + 2] = words[x] & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    return std::fclose(out) == 0;
}

}  // namespace pictures
