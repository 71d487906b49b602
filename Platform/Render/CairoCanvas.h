#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include "Platform/UIKit/Canvas.h"

namespace render {

// Adds a rectangle with rounded corners (a radius too large for the rectangle is cut to fit) as a
// new path of the context.
void appendRoundedRect(cairo_t* cr, const ui::Rect& r, double radius);

// A ui::Canvas on a Cairo context (normally on a Bitmap's surface). It draws in the context's
// current user space; the context stays the caller's.
class CairoCanvas final : public ui::Canvas {
public:
    explicit CairoCanvas(cairo_t* cr);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void fillRect(const ui::Rect& r, const ui::Color& c, double cornerRadius = 0) override;
    void strokeRect(const ui::Rect& r, const ui::Color& c, double lineWidth,
                    double cornerRadius = 0) override;
    void fillEllipse(const ui::Rect& r, const ui::Color& c) override;
    void drawLine(ui::Point from, ui::Point to, const ui::Color& c, double lineWidth) override;
    void drawImage(const ui::Image& image, const ui::Rect& r, double alpha = 1) override;
    void drawText(std::string_view text, const ui::Rect& r, const ui::Font& font, const ui::Color& color,
                  ui::TextAlignment alignment, ui::LineBreakMode mode, int maxLines,
                  const ui::ParagraphStyle& paragraph = {}) override;
    void save() override;
    void restore() override;
    void clip(const ui::Rect& r) override;

    cairo_t* context() const { return cr_; }

private:
    void setSource(const ui::Color& c);
    // Draws the part `from` of the surface (pixels) stretched over `to` (points).
    void paintSlice(cairo_surface_t* surface, const ui::Rect& from, const ui::Rect& to, double alpha);

    cairo_t* cr_;
    PangoContext* pango_;
};

}  // namespace render
