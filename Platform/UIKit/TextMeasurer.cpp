/*
 * Measures text and finds where its lines break. One measurer serves the whole program, held
 * behind a mutex, and it is a fixed-advance one until another is installed. The base class derives
 * metrics, advances and line starts from lineHeight() and measure(), so a subclass must supply
 * these two. The fixed measurer splits text into glyphs, folds them into line widths and reduces
 * those to a size.
 */
#include "Platform/UIKit/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace ui {

namespace {

std::mutex& measurerMutex() {
    static std::mutex m;
    return m;
}

// Touch it with measurerMutex() held; being local, both statics are ready on first use, even from
// another file's initializers.
std::shared_ptr<const TextMeasurer>& installed() {
    static std::shared_ptr<const TextMeasurer> m = std::make_shared<FixedTextMeasurer>();
    return m;
}

// One character of the text: its bytes and advance.
struct Glyph {
    std::string_view bytes;
    double advance;
    bool blank;
    bool newline;
};

std::vector<Glyph> glyphs(std::string_view text, double fontSize) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; a stray byte counts as 1, so the loop moves
        // on even through malformed text.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        n = std::min(n, text.size() - i);
        bool ascii = c < 0x80;
        out.push_back({text.substr(i, n), ascii ? fontSize / 2 : fontSize, c == ' ' || c == '\t', c == '\n'});
        i += n;
    }
    return out;
}

// Widths of the lines the text breaks into within maxWidth; the first line of each paragraph starts
// at the indent.
std::vector<double> lineWidths(std::string_view text, double fontSize, double maxWidth, LineBreakMode mode,
                               double indent) {
    std::vector<Glyph> gs = glyphs(text, fontSize);
    std::vector<double> lines;
    double lineIndent = indent;  // where the current line starts
    double width = indent;       // of the current line, trailing blanks included
    double inkWidth = indent;    // without trailing blanks
    size_t lineStart = 0;        // first glyph of the current line
    size_t breakAfter = 0;       // glyph index after the last blank of the line (0: none)
    auto finish = [&](double w) { lines.push_back(w); };
    for (size_t i = 0; i < gs.size(); ++i) {
        const Glyph& g = gs[i];
        if (g.newline) {
            finish(inkWidth);
            // A line feed starts a new paragraph, so the indent applies again; a wrapped line
            // starts at 0.
            lineIndent = width = inkWidth = indent;
            lineStart = i + 1;
            breakAfter = 0;
            continue;
        }
        if (g.blank) {
            width += g.advance;
            breakAfter = i + 1;
            continue;
        }
        // Blanks never get here, so they hang past the edge without wrapping; i > lineStart leaves
        // at least one glyph on a line however narrow the width.
        if (width + g.advance > maxWidth && i > lineStart) {
            if (mode != LineBreakMode::CharWrap && breakAfter > lineStart) {
                // Move the word begun after the last blank to the next line.
                double head = lineIndent;
                for (size_t k = lineStart; k < breakAfter; ++k) head += gs[k].advance;
                double trimmed = head;
                for (size_t k = breakAfter; k-- > lineStart && gs[k].blank;) trimmed -= gs[k].advance;
                finish(trimmed);
                width = inkWidth = width - head;
                lineStart = breakAfter;
            } else {
                finish(inkWidth);
                width = inkWidth = 0;
                lineStart = i;
            }
            lineIndent = 0;
            breakAfter = 0;
        }
        width += g.advance;
        inkWidth = width;
    }
    // Text ending in a line feed gets a last, empty line here.
    if (!gs.empty()) finish(inkWidth);
    return lines;
}

}  // namespace

const TextMeasurer& TextMeasurer::current() {
    std::lock_guard<std::mutex> lock(measurerMutex());
    // The lock covers the lookup alone; the reference lives as long as the installed measurer, so
    // fetch it anew rather than keep it across an install().
    return *installed();
}

void TextMeasurer::install(std::shared_ptr<const TextMeasurer> measurer) {
    std::lock_guard<std::mutex> lock(measurerMutex());
    installed() = measurer ? std::move(measurer) : std::make_shared<FixedTextMeasurer>();
}

FontMetrics TextMeasurer::metrics(const Font& font) const {
    const double height = lineHeight(font);
    return {height * 0.8, -height * 0.2};
}

double TextMeasurer::advance(std::string_view text, const Font& font) const {
    // The zero size stands for no limit, so nothing wraps. A subclass whose measure() calls
    // advance() must override this too, or the two would call each other without end.
    return measure(text, font, {0, 0}, LineBreakMode::Clip).width;
}

std::vector<size_t> TextMeasurer::lineStarts(std::string_view text, const Font& font, double width,
                                             LineBreakMode mode) const {
    std::vector<size_t> starts{0};
    const bool limited = width > 0;
    double lineWidth = 0;
    size_t breakAfter = 0;  // byte offset after the line's last blank (0: none)
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        n = std::min(n, text.size() - i);
        if (c == '\n') {
            i += n;
            starts.push_back(i);
            lineWidth = 0;
            breakAfter = 0;
            continue;
        }
        const double a = advance(text.substr(i, n), font);
        const bool blank = c == ' ' || c == '\t';
        if (limited && !blank && lineWidth + a > width && i > starts.back()) {
            const bool atBlank = mode != LineBreakMode::CharWrap && breakAfter > starts.back();
            const size_t start = atBlank ? breakAfter : i;
            // The part carried over is measured again as a whole, and is empty when the break
            // falls at i. "ab cd" with characters 5 wide and width 20 starts lines at 0 and 3.
            lineWidth = advance(text.substr(start, i - start), font);
            starts.push_back(start);
            breakAfter = 0;
        }
        lineWidth += a;
        if (blank) breakAfter = i + n;
        i += n;
    }
    return starts;
}

double Font::lineHeight() const {
    return TextMeasurer::current().lineHeight(*this);
}

double FixedTextMeasurer::lineHeight(const Font& font) const {
    return std::ceil(font.pointSize * 1.2);
}

FontMetrics FixedTextMeasurer::metrics(const Font& font) const {
    // At 17 points the line is ceil(20.4) = 21 high, so the descender is 17 - 21 = -4.
    return {font.pointSize, font.pointSize - lineHeight(font)};
}

double FixedTextMeasurer::advance(std::string_view text, const Font& font) const {
    double width = 0;
    // Line feeds carry an advance in the glyph list, so they are left out here.
    for (const Glyph& g : glyphs(text, font.pointSize))
        if (!g.newline) width += g.advance;
    return width;
}

Size FixedTextMeasurer::measure(std::string_view text, const Font& font, Size maxSize, LineBreakMode mode,
                                const ParagraphStyle& paragraph) const {
    if (text.empty()) return {0, 0};
    double maxWidth = maxSize.width > 0 ? maxSize.width : std::numeric_limits<double>::max();
    std::vector<double> lines =
        lineWidths(text, font.pointSize, maxWidth, mode, paragraph.firstLineHeadIndent);
    const double lh = lineHeight(font);
    // A negative spacing is none, as the drawn text takes it.
    const double spacing = std::max(0.0, paragraph.lineSpacing);
    size_t count = lines.size();
    if (maxSize.height > 0) {
        // The height may be "unlimited" (FLT_MAX): compare as doubles before converting.
        double fit = std::floor((maxSize.height + spacing) / (lh + spacing));
        if (fit < static_cast<double>(count)) count = fit < 1 ? 1 : static_cast<size_t>(fit);
    }
    double width = 0;
    for (size_t i = 0; i < count; ++i) width = std::max(width, lines[i]);
    // Rounding up must not exceed the limit: 20.2 within 20.5 gives 20.5, not 21. The count is at
    // least 1 here, as empty text has already returned.
    return {std::min(std::ceil(width), maxWidth), lh * count + spacing * static_cast<double>(count - 1)};
}

}  // namespace ui
