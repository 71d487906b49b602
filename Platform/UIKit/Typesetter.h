#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/AttributedText.h"

namespace ui {

// Breaks an attributed text into lines and lines into runs of like characters, with the installed
// text measurer's advances: the platform's typesetter. Positions here count characters (code points)
// of the text, not UTF-16 units.
class Typesetter {
public:
    // A stretch of one line whose characters share font, colour and attribute; an inline object is
    // always a run of its own.
    struct GlyphRun {
        size_t start = 0;  // first character
        size_t count = 0;
        double x = 0;  // offset from the line's start
        double width = 0;
        double ascent = 0;
        double descent = 0;  // negative below the baseline
        std::string text;    // the run's characters in UTF-8
        Font font;
        Color color;
        std::optional<InlineObject> object;
        int attribute = AttributedText::kNoAttribute;
    };
    struct Line {
        size_t start = 0;
        size_t count = 0;
        double width = 0;
        std::vector<GlyphRun> runs;
    };

    explicit Typesetter(const AttributedText& text);

    size_t characterCount() const { return characters_.size(); }
    // How many characters from `start` fit in `width`: the line ends after a line feed, and a full
    // line breaks after a blank or beside a wide character (an ideograph or an object) where it can,
    // otherwise between characters. At least one character, whatever its width.
    size_t suggestLineBreak(size_t start, double width) const;
    Line line(size_t start, size_t count) const;
    // The number of lines the whole text breaks into within the width.
    size_t lineCount(double width) const;

private:
    const std::vector<AttributedText::Character>& characters_;
    std::vector<double> advances_;
};

}  // namespace ui
