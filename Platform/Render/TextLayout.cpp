#include "Platform/Render/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace render {

namespace {

// Widths and heights past this are "no limit" (callers pass large numbers such as 10000 or MAXFLOAT).
constexpr double kUnlimited = 100000;

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

PangoFontDescription* describe(const ui::Font& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, kFontFamily);
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    double size = std::clamp(font.pointSize, 1.0, 1000.0);
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    return d;
}

// Pango requires valid UTF-8; texts come from the network, so bad bytes become U+FFFD.
std::string validText(std::string_view text) {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

bool isLimited(double extent) {
    return extent > 0 && extent < kUnlimited;
}

PangoEllipsizeMode ellipsizeMode(ui::LineBreakMode mode) {
    switch (mode) {
        case ui::LineBreakMode::TruncateHead:
            return PANGO_ELLIPSIZE_START;
        case ui::LineBreakMode::TruncateMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case ui::LineBreakMode::TruncateTail:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment pangoAlignment(ui::TextAlignment a) {
    switch (a) {
        case ui::TextAlignment::Center:
            return PANGO_ALIGN_CENTER;
        case ui::TextAlignment::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

int units(double points) {
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

}  // namespace

void configureContext(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

double TextLayout::lineHeight(PangoContext* context, const ui::Font& font) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* d = describe(font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_text(layout, "A", -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

TextLayout::TextLayout(PangoContext* context, std::string_view text, const ui::Font& font, const Box& box,
                       ui::LineBreakMode mode)
    : layout_(pango_layout_new(context)), empty_(text.empty()) {
    PangoFontDescription* d = describe(font);
    pango_layout_set_font_description(layout_, d);
    pango_font_description_free(d);
    std::string valid = validText(text);
    const bool limitedWidth = isLimited(box.width);
    // Blanks that end the text hang past the width, as on the phone, instead of wrapping onto lines
    // of their own and taking the last word with them.
    if (limitedWidth) valid.erase(valid.find_last_not_of(" \t") + 1);
    pango_layout_set_text(layout_, valid.c_str(), static_cast<int>(valid.size()));
    pango_layout_set_wrap(layout_,
                          mode == ui::LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout_, pangoAlignment(box.alignment));
    const double spacing = std::max(0.0, box.paragraph.lineSpacing);
    pango_layout_set_spacing(layout_, units(spacing));
    pango_layout_set_indent(layout_, units(box.paragraph.firstLineHeadIndent));
    if (limitedWidth) pango_layout_set_width(layout_, units(box.width));

    // How many whole lines the box holds.
    const double lh = lineHeight(context, font);
    int lines = INT_MAX;
    if (isLimited(box.height) && lh > 0)
        lines = std::max(1, static_cast<int>(std::floor((box.height + spacing) / (lh + spacing) + 1e-6)));
    if (box.maxLines > 0) lines = std::min(lines, box.maxLines);
    if (lines == INT_MAX) return;

    PangoEllipsizeMode ellipsize = ellipsizeMode(mode);
    // A single character wider than its box stays itself: an ellipsis in its place would show nothing
    // of the text (a "￥" in front of a price).
    const bool singleCharacter = g_utf8_strlen(valid.c_str(), static_cast<gssize>(valid.size())) == 1;
    if (ellipsize != PANGO_ELLIPSIZE_NONE && limitedWidth && !singleCharacter) {
        if (ellipsize == PANGO_ELLIPSIZE_END && pango_layout_get_line_count(layout_) > lines)
            cutAfterParagraphOfLine(valid, lines - 1);
        // Pango wraps and puts the ellipsis on the last line that fits the height.
        pango_layout_set_ellipsize(layout_, ellipsize);
        pango_layout_set_height(layout_, units(lines * (lh + spacing) - spacing + lh / 2));
        return;
    }
    if (pango_layout_get_line_count(layout_) <= lines) return;
    // Keep the text of the first lines only, without the blanks that ended the last of them.
    PangoLayoutLine* last = pango_layout_get_line_readonly(layout_, lines - 1);
    size_t end = static_cast<size_t>(last->start_index + last->length);
    while (end > 0 && (valid[end - 1] == ' ' || valid[end - 1] == '\n' || valid[end - 1] == '\r' ||
                       valid[end - 1] == '\t'))
        --end;
    pango_layout_set_text(layout_, valid.c_str(), static_cast<int>(end));
}

void TextLayout::cutAfterParagraphOfLine(const std::string& text, int line) {
    // Pango drops the paragraphs below the last line that fits without an ellipsis; the text ends
    // with that line's paragraph instead, and an ellipsis stands for whatever followed it.
    const auto start = static_cast<size_t>(pango_layout_get_line_readonly(layout_, line)->start_index);
    int delimiter = 0;
    int next = 0;
    pango_find_paragraph_boundary(text.c_str() + start, static_cast<int>(text.size() - start), &delimiter,
                                  &next);
    const std::string_view rest = std::string_view(text).substr(start + static_cast<size_t>(next));
    const bool moreFollows = rest.find_first_not_of(" \t\r\n") != std::string_view::npos;
    std::string cut = text.substr(0, start + static_cast<size_t>(delimiter));
    if (moreFollows) {
        cut += kEllipsis;
        ellipsisAdded_ = true;
    }
    pango_layout_set_text(layout_, cut.c_str(), static_cast<int>(cut.size()));
}

TextLayout::~TextLayout() {
    g_object_unref(layout_);
}

ui::Size TextLayout::size() const {
    if (empty_) return {};
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE,
            static_cast<double>(logical.height) / PANGO_SCALE};
}

int TextLayout::lineCount() const {
    return empty_ ? 0 : pango_layout_get_line_count(layout_);
}

std::vector<size_t> TextLayout::lineStarts() const {
    std::vector<size_t> starts;
    for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next)
        starts.push_back(static_cast<size_t>(static_cast<PangoLayoutLine*>(l->data)->start_index));
    if (starts.empty()) starts.push_back(0);
    return starts;
}

double TextLayout::baseline() const {
    return static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
}

bool TextLayout::isEllipsized() const {
    return !empty_ && (ellipsisAdded_ || pango_layout_is_ellipsized(layout_));
}

void TextLayout::draw(cairo_t* cr, ui::Point origin) const {
    if (empty_) return;
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout_);
}

}  // namespace render
