#pragma once

namespace ui {

// How the lines of a paragraph stand: the room added between lines, and how far the first line of
// each paragraph starts from the leading edge.
struct ParagraphStyle {
    double lineSpacing = 0;
    double firstLineHeadIndent = 0;
    bool operator==(const ParagraphStyle&) const = default;
};

}  // namespace ui
