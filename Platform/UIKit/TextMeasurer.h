#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Platform/UIKit/Font.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/ParagraphStyle.h"

namespace ui {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// Where a font's glyphs reach from the baseline: the ascender above it and the descender below it
// (a negative number, as the platform reports it). ascender - descender is the font's line height.
struct FontMetrics {
    double ascender = 0;
    double descender = 0;
};

// Measures text as the platform lays it out. The program installs one on Pango (so that measured
// boxes and drawn text agree); unit tests install the deterministic one.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size of the text in the font, wrapped within maxSize.width (lines never exceed it) and cut at
    // maxSize.height; a text without line breaks that fits is one line. Widths are rounded up to
    // whole points as the platform's sizeWithFont does.
    virtual Size measure(std::string_view text, const Font& font, Size maxSize, LineBreakMode mode,
                         const ParagraphStyle& paragraph = {}) const = 0;
    virtual double lineHeight(const Font& font) const = 0;
    // By default four fifths of the line height above the baseline.
    virtual FontMetrics metrics(const Font& font) const;
    // Width of the text set on one line, unrounded (what a typesetter advances by); by default the
    // measured width.
    virtual double advance(std::string_view text, const Font& font) const;
    // Byte offsets at which the lines of the text start when it is wrapped within width as measure()
    // wraps it (width 0: only line feeds break), the first one 0. By default a line ends after a line
    // feed, and a full line breaks after its last blank where it can (in word-wrap modes), otherwise
    // between characters, with the advances of single characters.
    virtual std::vector<size_t> lineStarts(std::string_view text, const Font& font, double width,
                                           LineBreakMode mode) const;

    static const TextMeasurer& current();
    static void install(std::shared_ptr<const TextMeasurer> measurer);
};

// Fixed advances: an ASCII character is half the font size wide, any other character the full
// size; a line is 1.2 x the font size high (rounded up), its ascender the font size. Wraps at blanks
// in word-wrap mode.
class FixedTextMeasurer final : public TextMeasurer {
public:
    Size measure(std::string_view text, const Font& font, Size maxSize, LineBreakMode mode,
                 const ParagraphStyle& paragraph = {}) const override;
    double lineHeight(const Font& font) const override;
    FontMetrics metrics(const Font& font) const override;
    double advance(std::string_view text, const Font& font) const override;
};

}  // namespace ui
