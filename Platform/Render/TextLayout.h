#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "Platform/UIKit/Canvas.h"
#include "Platform/UIKit/Font.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/ParagraphStyle.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace render {

// The one font family the stand-in phone has (installed by the setup script).
inline constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

// Sets the options that make layouts independent of the drawing scale: no hinting of outlines or
// metrics and unrounded glyph positions, so a text measured at scale 1 lays out the same at 2.
void configureContext(PangoContext* context);

// A text laid out for one box. The measurer and the canvas both build their layouts here, so that
// what is measured is what is drawn.
class TextLayout {
public:
    struct Box {
        double width = 0;   // wrapping width; 0 or less means unlimited
        double height = 0;  // lines that do not fit whole are dropped (one line always stays)
        int maxLines = 0;   // 0: no limit
        ui::TextAlignment alignment = ui::TextAlignment::Left;
        ui::ParagraphStyle paragraph;
    };

    TextLayout(PangoContext* context, std::string_view text, const ui::Font& font, const Box& box,
               ui::LineBreakMode mode);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Logical size of the laid-out lines, unrounded (the empty text is 0 x 0).
    ui::Size size() const;
    int lineCount() const;
    // Distance from the top of the box to the first line's baseline.
    double baseline() const;
    // Byte offsets in the laid-out text at which its lines start.
    std::vector<size_t> lineStarts() const;
    // True when an ellipsis stands for text that did not fit.
    bool isEllipsized() const;
    // Draws with the top-left corner of the box at origin.
    void draw(cairo_t* cr, ui::Point origin) const;

    // Height of one line of the font.
    static double lineHeight(PangoContext* context, const ui::Font& font);

private:
    void cutAfterParagraphOfLine(const std::string& text, int line);

    PangoLayout* layout_;
    bool empty_;
    bool ellipsisAdded_ = false;
};

}  // namespace render
