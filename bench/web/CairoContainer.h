/*
 * Answers litehtml's callbacks during layout and drawing: text is measured through one Pango
 * context, then text, backgrounds and borders are painted on the context passed to each draw call.
 * Font handles are positions in a list that only grows, and pictures are found by the src text
 * they were added under, so they must be added before layout. Clips go to the constructor's
 * context while painting goes to the one passed in, so both must be the same. The container must
 * outlive its document, which calls back into it while being destroyed.
 */
#pragma once

// litehtml drawing straight on a Cairo context with Pango fonts: the least a page's layout and
// drawing cost, beside which the web view's own cost is measured.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <litehtml/litehtml.h>

#include "Platform/Render/TextLayout.h"

class CairoContainer final : public litehtml::document_container {
public:
    // The Cairo context is borrowed: the caller destroys it, after this object.
    explicit CairoContainer(cairo_t* cr) : cr_(cr), pango_(pango_cairo_create_context(cr)) {}
    ~CairoContainer() {
        // delete_font frees nothing, so the description of every font created is released here.
        for (auto& f : fonts_) pango_font_description_free(f.description);
        for (auto& [url, surface] : images_) cairo_surface_destroy(surface);
        g_object_unref(pango_);
    }
    CairoContainer(const CairoContainer&) = delete;
    CairoContainer& operator=(const CairoContainer&) = delete;

    // A picture the page names, from a PNG file.
    void addImage(const std::string& src, const std::string& file) {
        // For a file that cannot be read Cairo returns an error surface, not null, so the later
        // size queries and the destroy call remain valid.
        images_[src] = cairo_image_surface_create_from_png(file.c_str());
    }

    // The requested face, style and decoration are ignored: all text uses render::kFontFamily,
    // varied by size and weight alone.
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style,
                                   unsigned int, litehtml::font_metrics* fm) override {
        Font f;
        f.description = pango_font_description_from_string(render::kFontFamily);
        // An absolute size is in device units and not scaled by the font resolution, so CSS pixels
        // map directly: 15 px becomes 15 * 1024 = 15360 Pango units.
        pango_font_description_set_absolute_size(f.description, size * PANGO_SCALE);
        // Only two weights are told apart: 500 is drawn normal, 600 and 700 bold.
        pango_font_description_set_weight(f.description,
                                          weight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        PangoFontMetrics* metrics = pango_context_get_metrics(pango_, f.description, nullptr);
        // Metrics come in 1/1024 of a pixel, and the integer division drops the fraction: 16000
        // gives 15.
        f.ascent = pango_font_metrics_get_ascent(metrics) / PANGO_SCALE;
        int descent = pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
        pango_font_metrics_unref(metrics);
        if (fm) {
            fm->ascent = f.ascent;
            fm->descent = descent;
            fm->height = f.ascent + descent;
            // An estimate, half the font size, not a measured value: 15 px gives 7.
            fm->x_height = size / 2;
            fm->draw_spaces = false;
        }
        fonts_.push_back(f);
        // The handle is the position plus one, so the first font is 1 and 0 never names a font.
        // layoutOf takes the one off again.
        return fonts_.size();
    }
    void delete_font(litehtml::uint_ptr) override {}
    // Measures with the same layoutOf that draw_text uses, so the width litehtml lays out with is
    // that of the text as drawn.
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
        PangoLayout* layout = layoutOf(text, font);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        g_object_unref(layout);
        return w;
    }
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        PangoLayout* layout = layoutOf(text, font);
        cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                              color.alpha / 255.0);
        // Pango draws a layout from its top left corner, not from the baseline, so the box's
        // position is used without adding the ascent.
        cairo_move_to(cr, pos.x, pos.y);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    // Multiplying first keeps the integer arithmetic close: 12 pt gives 16 px, 10 pt gives 13.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    // Whatever its type, a list marker is drawn as a filled rectangle.
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) override {
        fill(reinterpret_cast<cairo_t*>(hdc), m.pos, m.color);
    }
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    // A picture that was not added takes up no room: its size is 0 by 0.
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) override {
        auto it = images_.find(src);
        sz.width = it == images_.end() ? 0 : cairo_image_surface_get_width(it->second);
        sz.height = it == images_.end() ? 0 : cairo_image_surface_get_height(it->second);
    }
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        if (bg.color.alpha) fill(cr, bg.clip_box, bg.color);
        auto it = images_.find(bg.image);
        if (it == images_.end() || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
        // Save and restore keep the shift and scale below from affecting whatever is drawn next.
        cairo_save(cr);
        cairo_translate(cr, bg.position_x, bg.position_y);
        // The picture is stretched to the size asked for: one 144 pixels wide in a box of 72 is
        // scaled by 0.5. It is painted once, without repeating.
        cairo_scale(cr, double(bg.image_size.width) / cairo_image_surface_get_width(it->second),
                    double(bg.image_size.height) / cairo_image_surface_get_height(it->second));
        cairo_set_source_surface(cr, it->second, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p,
                      bool) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        if (b.top.width) fill(cr, {p.x, p.y, p.width, b.top.width}, b.top.color);
        if (b.bottom.width)
            fill(cr, {p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width}, b.bottom.color);
        // The side borders are drawn last, so they cover the corners where they meet the top and
        // bottom ones.
        if (b.left.width) fill(cr, {p.x, p.y, b.left.width, p.height}, b.left.color);
        if (b.right.width) fill(cr, {p.right() - b.right.width, p.y, b.right.width, p.height}, b.right.color);
    }
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    // The save here is undone by the restore in del_clip, so the calls must come in pairs and
    // nest. Rounded corners are ignored and the clip is the plain rectangle.
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override {
        cairo_save(cr_);
        cairo_rectangle(cr_, pos.x, pos.y, pos.width, pos.height);
        cairo_clip(cr_);
    }
    void del_clip() override { cairo_restore(cr_); }
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, 320, 548}; }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null tells litehtml to create its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = 320;
        media.height = media.device_height = 548;
        media.color = 8;
        // Twice the 96 dpi base, in step with a context scaled by 2.
        media.resolution = 192;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "CN";
    }

private:
    struct Font {
        PangoFontDescription* description = nullptr;
        int ascent = 0;
    };
    // The caller owns the layout and must unref it. A handle outside the list makes at() throw,
    // and -1 means that the text ends at its null byte.
    PangoLayout* layoutOf(const char* text, litehtml::uint_ptr font) {
        PangoLayout* layout = pango_layout_new(pango_);
        pango_layout_set_font_description(layout, fonts_.at(font - 1).description);
        pango_layout_set_text(layout, text, -1);
        return layout;
    }
    static void fill(cairo_t* cr, const litehtml::position& p, const litehtml::web_color& c) {
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_fill(cr);
    }

    cairo_t* cr_;
    PangoContext* pango_;
    std::vector<Font> fonts_;
    std::map<std::string, cairo_surface_t*> images_;
};
