#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UIKit/Canvas.h"
#include "Platform/UIKit/Font.h"
#include "Platform/UIKit/Geometry.h"

namespace ui {

// Where the caret stands in a text laid out by the installed measurer from the top-left corner of a
// box: the box's width wraps the lines (0: only line feeds break them) and places them by the
// alignment. Positions are byte offsets of the text.
class CaretLayout {
public:
    CaretLayout(std::string_view text, const Font& font, double width, TextAlignment alignment,
                LineBreakMode mode = LineBreakMode::WordWrap);

    // The caret standing before the byte at `index`, one line high, of no width.
    Rect caretRect(size_t index) const;
    // The boundary between characters nearest to a point of the box.
    size_t indexAt(Point p) const;
    size_t lineCount() const { return starts_.size(); }
    // With the box's top-left at origin: the selection's highlight over the bytes [from, to), or
    // the caret at `from` when they are equal.
    void drawSelection(Canvas& canvas, Point origin, size_t from, size_t to) const;

    static constexpr double kCaretWidth = 2;
    static Color caretColor() { return Color::rgba(0, 122.0 / 255, 1); }
    static Color selectionColor() { return Color::rgba(0, 122.0 / 255, 1, 0.2); }
    double lineHeight() const { return lineHeight_; }

private:
    size_t lineOf(size_t index) const;
    // Offset where the line's text ends, its line feed left out.
    size_t lineEnd(size_t line) const;
    double lineLeft(size_t line) const;
    // Distance from the box's left of a position on the line.
    double xOf(size_t line, size_t index) const;

    std::string text_;
    Font font_;
    double width_;
    TextAlignment alignment_;
    double lineHeight_;
    std::vector<size_t> starts_;
};

}  // namespace ui
