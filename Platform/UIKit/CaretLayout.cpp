/*
 * Maps between byte offsets in a wrapped text and points in its box. The constructor asks the
 * measurer for the line height and the offset at which each line starts, and the other methods
 * work from those: lineOf finds the line, lineLeft applies the alignment and xOf adds the width of
 * the text before the offset. Widths are measured anew on each call through the current measurer.
 */
#include "Platform/UIKit/CaretLayout.h"

#include <algorithm>
#include <cmath>

#include "Platform/UIKit/TextMeasurer.h"

namespace ui {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx; 0xA9, the second byte of "é",
// masks to 0x80.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

CaretLayout::CaretLayout(std::string_view text, const Font& font, double width, TextAlignment alignment,
                         LineBreakMode mode)
    : text_(text),
      font_(font),
      width_(width),
      alignment_(alignment),
      lineHeight_(TextMeasurer::current().lineHeight(font)),
      starts_(TextMeasurer::current().lineStarts(text, font, width, mode)) {
    // Even an empty text has one line, which lineOf and indexAt rely on when they index starts_.
    if (starts_.empty()) starts_.push_back(0);
}

size_t CaretLayout::lineOf(size_t index) const {
    auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    return static_cast<size_t>(std::max<std::ptrdiff_t>(0, after - starts_.begin() - 1));
}

size_t CaretLayout::lineEnd(size_t line) const {
    size_t end = line + 1 < starts_.size() ? starts_[line + 1] : text_.size();
    if (end > starts_[line] && text_[end - 1] == '\n') --end;
    return end;
}

double CaretLayout::lineLeft(size_t line) const {
    if (alignment_ == TextAlignment::Left || width_ <= 0) return 0;
    // Trailing blanks do not count towards the alignment. In a box 100 wide, 60 of visible text
    // starts at 20 when centred and at 40 when right-aligned.
    size_t end = lineEnd(line);
    while (end > starts_[line] && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
    const double used = TextMeasurer::current().advance(
        std::string_view(text_).substr(starts_[line], end - starts_[line]), font_);
    const double free = std::max(0.0, width_ - used);
    return alignment_ == TextAlignment::Center ? free / 2 : free;
}

double CaretLayout::xOf(size_t line, size_t index) const {
    const size_t start = starts_[line];
    // Keeps the unsigned length below from wrapping round.
    index = std::max(start, index);
    return lineLeft(line) +
           TextMeasurer::current().advance(std::string_view(text_).substr(start, index - start), font_);
}

Rect CaretLayout::caretRect(size_t index) const {
    index = std::min(index, text_.size());
    const size_t line = lineOf(index);
    return {xOf(line, index), static_cast<double>(line) * lineHeight_, 0, lineHeight_};
}

size_t CaretLayout::indexAt(Point p) const {
    const double row = lineHeight_ > 0 ? std::floor(p.y / lineHeight_) : 0;
    // Points above or below the text go to the first or last line. The clamp comes before the cast
    // because a negative double cannot be converted to size_t.
    const size_t line = static_cast<size_t>(std::clamp(row, 0.0, static_cast<double>(starts_.size() - 1)));
    const size_t start = starts_[line];
    const size_t end = lineEnd(line);
    size_t best = start;
    double bestDistance = std::abs(p.x - lineLeft(line));
    // Tries each character boundary up to the first one past the point. With boundaries at 0, 10
    // and 20 and p.x at 14, the distances are 14, 4 and 6, so the second wins; a tie keeps the
    // earlier one.
    for (size_t i = start; i < end;) {
        ++i;
        while (i < end && continuationByte(text_[i])) ++i;
        const double x = xOf(line, i);
        const double distance = std::abs(p.x - x);
        if (distance < bestDistance) best = i, bestDistance = distance;
        if (x > p.x) break;
    }
    return best;
}

void CaretLayout::drawSelection(Canvas& canvas, Point origin, size_t from, size_t to) const {
    if (from >= to) {
        const Rect caret = caretRect(from);
        canvas.fillRect({origin.x + caret.x(), origin.y + caret.y(), kCaretWidth, caret.height()},
                        caretColor());
        return;
    }
    to = std::min(to, text_.size());
    // Paints one rectangle per line touched. For "ab\ncd" with starts 0 and 3, selecting [1, 4)
    // covers [1, 2) and then [3, 4); the line feed adds no width.
    for (size_t line = lineOf(from); line < starts_.size() && starts_[line] < to; ++line) {
        const double left = xOf(line, std::max(from, starts_[line]));
        const double right = xOf(line, std::min(to, lineEnd(line)));
        canvas.fillRect({origin.x + left, origin.y + static_cast<double>(line) * lineHeight_,
                         std::max(0.0, right - left), lineHeight_},
                        selectionColor());
    }
}

}  // namespace ui
