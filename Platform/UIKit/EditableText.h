#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Platform/UIKit/KeyInput.h"

namespace ui {

// The text of an editor with its selection, counted in UTF-16 units as the platform counts. An empty
// selection is the caret. Setting the text puts the caret at its end.
class EditableText {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    TextRange selectedRange() const { return selection_; }
    // Kept inside the text; a bound inside a surrogate pair moves to the pair's start.
    void setSelectedRange(TextRange range);

    // What the backspace key removes: the selection, else the character before the caret; nothing
    // at the start of the text.
    std::optional<TextRange> rangeToDeleteBackward() const;
    // Replaces a range (in units) and puts the caret right after the replacement.
    void replace(TextRange range, const std::string& replacement);

    // Byte offset of a position given in units, and back.
    size_t byteOffset(size_t units) const;
    size_t unitOffset(size_t bytes) const;

private:
    std::string text_;
    TextRange selection_;
};

}  // namespace ui
