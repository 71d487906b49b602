/*
 * Answers questions about text size by laying the text out with Pango and reading the result.
 * Every public method builds a short-lived TextLayout, or asks it for a line height, on one shared
 * context. Each holds mutex_ until it returns, and the mutex isn't recursive, so none of them may
 * call another.
 */
#include "Platform/Render/PangoTextMeasurer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/TextLayout.h"

namespace render {

namespace {
// Rounds up to whole points, ignoring the last bits of Pango's fixed-point arithmetic.
double roundUp(double v) {
    // Pango counts in 1/1024 of a unit: 20.0005 stays 20, while 20.01 becomes 21.
    return std::ceil(v - 1.0 / 1024);
}
}  // namespace

// A font map of its own, as Pango's default one belongs to the calling thread. It is declared
// before context_, which is made from it.
PangoTextMeasurer::PangoTextMeasurer()
    : fontMap_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fontMap_)) {
    configureContext(context_);
}

PangoTextMeasurer::~PangoTextMeasurer() {
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

ui::Size PangoTextMeasurer::measure(std::string_view text, const ui::Font& font, ui::Size maxSize,
                                    ui::LineBreakMode mode, const ui::ParagraphStyle& paragraph) const {
    std::lock_guard lock(mutex_);
    TextLayout layout(context_, text, font,
                      {maxSize.width, maxSize.height, 0, ui::TextAlignment::Left, paragraph}, mode);
    ui::Size s = layout.size();
    // Rounding up can pass the box too: 50.2 in a box of 50.5 becomes 51 and is cut back to 50.5.
    double width = roundUp(s.width);
    // A glyph wider than a narrow box still reports the box's width, as wrapping promised.
    if (maxSize.width > 0 && width > maxSize.width) width = maxSize.width;
    return {width, roundUp(s.height)};
}

double PangoTextMeasurer::lineHeight(const ui::Font& font) const {
    std::lock_guard lock(mutex_);
    return TextLayout::lineHeight(context_, font);
}

// The second value is the part below the baseline, as a negative number: baseline 15 and height 19
// give -4.
ui::FontMetrics PangoTextMeasurer::metrics(const ui::Font& font) const {
    std::lock_guard lock(mutex_);
    TextLayout layout(context_, "A", font, {}, ui::LineBreakMode::Clip);
    const double ascender = layout.baseline();
    return {ascender, ascender - layout.size().height};
}

double PangoTextMeasurer::advance(std::string_view text, const ui::Font& font) const {
    std::lock_guard lock(mutex_);
    const bool single = g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) == 1;
    std::string key;
    if (single) {
        // Size, weight and character make up the key, such as "12.000000rA". Longer texts aren't
        // kept, so the map grows only with the characters and fonts in use.
        key = std::to_string(font.pointSize) + (font.bold ? "b" : "r") + std::string(text);
        if (auto known = characterAdvances_.find(key); known != characterAdvances_.end())
            return known->second;
    }
    TextLayout layout(context_, text, font, {}, ui::LineBreakMode::Clip);
    const double width = layout.size().width;
    if (single) characterAdvances_.emplace(std::move(key), width);
    return width;
}

std::vector<size_t> PangoTextMeasurer::lineStarts(std::string_view text, const ui::Font& font, double width,
                                                  ui::LineBreakMode mode) const {
    std::lock_guard lock(mutex_);
    TextLayout layout(context_, text, font, {width, 0, 0, ui::TextAlignment::Left}, mode);
    // U+FFFD takes three bytes where a stray byte took one, so an offset can run past the end.
    std::vector<size_t> starts = layout.lineStarts();
    // Bytes that are not UTF-8 are laid out as U+FFFD; keep the offsets inside the text.
    for (size_t& s : starts) s = std::min(s, text.size());
    return starts;
}

}  // namespace render
