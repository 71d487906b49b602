/*
 * Keeps UTF-8 text beside a selection counted in UTF-16 units. Edits turn units into byte offsets,
 * work on the bytes and turn the result back into units, so byteOffset and unitOffset carry every
 * crossing between the two.
 */
#include "Platform/UIKit/EditableText.h"

#include <algorithm>
#include <string_view>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TextEditing.h"

namespace ui {

void EditableText::setText(std::string text) {
    text_ = std::move(text);
    selection_ = {ns::utf16Length(text_), 0};
}

void EditableText::setSelectedRange(TextRange range) {
    const size_t total = ns::utf16Length(text_);
    const size_t location = std::min(range.location, total);
    // Limits the length by what is left after the location, so a huge length cannot overflow the
    // sum.
    const size_t end = location + std::min(range.length, total - location);
    // The trip to bytes and back moves a bound out of a surrogate pair. In a letter followed by a
    // pair, the range at 2 of length 1 becomes 1 of length 2.
    const size_t start = unitOffset(byteOffset(location));
    selection_ = {start, unitOffset(byteOffset(end)) - start};
}

std::optional<TextRange> EditableText::rangeToDeleteBackward() const {
    if (selection_.length > 0) return selection_;
    const size_t caret = byteOffset(selection_.location);
    const size_t bytes = lastCharacterBytes(std::string_view(text_).substr(0, caret));
    if (bytes == 0) return std::nullopt;
    // Bytes and units differ: a character of 4 bytes in UTF-8 takes 2 units, so the range starts 2
    // units before the caret.
    const size_t units = ns::utf16Length(std::string_view(text_).substr(caret - bytes, bytes));
    return TextRange{selection_.location - units, units};
}

void EditableText::replace(TextRange range, const std::string& replacement) {
    const size_t from = byteOffset(range.location);
    const size_t to = std::max(from, byteOffset(range.location + range.length));
    text_.replace(from, to - from, replacement);
    // Reckoned from the bytes after the edit, so the caret lands behind the replacement whatever
    // characters it holds.
    selection_ = {unitOffset(from + replacement.size()), 0};
}

size_t EditableText::byteOffset(size_t units) const {
    return ns::utf16Prefix(text_, units).size();
}

size_t EditableText::unitOffset(size_t bytes) const {
    return ns::utf16Length(std::string_view(text_).substr(0, std::min(bytes, text_.size())));
}

}  // namespace ui
