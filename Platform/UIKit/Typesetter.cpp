/*
 * Measures every character once, then answers questions about lines from those stored advances.
 * suggestLineBreak finds how far a line reaches, line turns such a stretch into runs, and
 * lineCount repeats the first until the text ends. The characters are held by reference, so the
 * source text must outlive the typesetter and stay unchanged, or the advances no longer match.
 */
#include "Platform/UIKit/Typesetter.h"

#include "Platform/UIKit/TextMeasurer.h"

namespace ui {

namespace {

bool isBlank(const AttributedText::Character& c) {
    return c.bytes == " " || c.bytes == "\t";
}

bool isLineFeed(const AttributedText::Character& c) {
    return c.bytes == "\n";
}

// Ideographs and objects may stand at either side of a line break.
bool isWide(const AttributedText::Character& c) {
    // The object test comes first, so bytes is not read for an object. Any character outside ASCII
    // counts as wide, accented letters included.
    return c.object || static_cast<unsigned char>(c.bytes[0]) >= 0x80;
}

bool sameRun(const AttributedText::Character& a, const AttributedText::Character& b) {
    return !a.object && !b.object && a.font == b.font && a.color == b.color && a.attribute == b.attribute;
}

}  // namespace

Typesetter::Typesetter(const AttributedText& text) : characters_(text.characters()) {
    const TextMeasurer& measurer = TextMeasurer::current();
    advances_.reserve(characters_.size());
    for (const auto& c : characters_)
        advances_.push_back(c.object        ? c.object->width
                            : isLineFeed(c) ? 0
                                            : measurer.advance(c.bytes, c.font));
}

size_t Typesetter::suggestLineBreak(size_t start, double width) const {
    if (start >= characters_.size()) return 0;
    double used = 0;
    size_t breakBefore = start;  // the last place a full line may break, start when there is none
    for (size_t i = start; i < characters_.size(); ++i) {
        const auto& c = characters_[i];
        if (isLineFeed(c)) return i + 1 - start;
        if (i > start && (isBlank(characters_[i - 1]) || isWide(characters_[i - 1]) || isWide(c)))
            breakBefore = i;
        // With advances of 10 and a width of 45, "ab cd" overflows at d and breaks after the
        // blank, giving 3; "abcde" has no such place and gives 4. The i > start test guarantees
        // progress, which the loop in lineCount needs to end.
        if (used + advances_[i] > width && i > start) return (breakBefore > start ? breakBefore : i) - start;
        used += advances_[i];
    }
    return characters_.size() - start;
}

Typesetter::Line Typesetter::line(size_t start, size_t count) const {
    Line out;
    out.start = start;
    if (start >= characters_.size()) return out;
    out.count = std::min(count, characters_.size() - start);
    const TextMeasurer& measurer = TextMeasurer::current();
    for (size_t i = start; i < start + out.count; ++i) {
        const auto& c = characters_[i];
        // Comparing with the run's first character is enough, as the rest of the run already
        // matched it.
        if (out.runs.empty() || !sameRun(characters_[out.runs.back().start], c)) {
            GlyphRun run;
            run.start = i;
            run.x = out.width;
            run.font = c.font;
            run.color = c.color;
            run.object = c.object;
            run.attribute = c.attribute;
            if (c.object) {
                run.ascent = c.object->ascent;
                run.descent = c.object->descent;
            } else {
                const FontMetrics m = measurer.metrics(c.font);
                run.ascent = m.ascender;
                run.descent = m.descender;
            }
            out.runs.push_back(std::move(run));
        }
        GlyphRun& run = out.runs.back();
        ++run.count;
        run.width += advances_[i];
        // A line feed adds to the run's count but not to its text, so the two can differ.
        if (!isLineFeed(c)) run.text += c.bytes;
        out.width += advances_[i];
    }
    return out;
}

size_t Typesetter::lineCount(double width) const {
    size_t lines = 0;
    // Empty text has no lines, and "a\n" has one: a final line feed opens no further line.
    for (size_t next = 0; next < characters_.size(); next += suggestLineBreak(next, width)) ++lines;
    return lines;
}

}  // namespace ui
