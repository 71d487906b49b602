/*
 * Holds styled text as one record per code point, while callers address it in UTF-16 units. The
 * constructor cuts the UTF-8 input into records and indexUnits notes the unit at which each one
 * starts. Every ranged edit turns its units into record positions through characterRange, so the
 * index has to be rebuilt whenever a record's unit count or the number of records changes.
 */
#include "Platform/UIKit/AttributedText.h"

#include <algorithm>

namespace ui {

// The lead byte's high bits give the length: 0xE2 shifted right by 4 is 14, so 3 bytes. A sequence
// cut off by the end of the text shrinks to what is left. `at` must lie inside the text.
size_t AttributedText::characterBytes(std::string_view utf8, size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const size_t n = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 1;
    return std::min(n, utf8.size() - at);
}

AttributedText::AttributedText(std::string_view utf8, const Font& font, const Color& color) {
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = characterBytes(utf8, i);
        characters_.push_back({std::string(utf8.substr(i, n)), font, color, {}, std::nullopt, kNoAttribute});
        i += n;
    }
    indexUnits();
}

void AttributedText::indexUnits() {
    unitStarts_.resize(characters_.size());
    units_ = 0;
    for (size_t i = 0; i < characters_.size(); ++i) {
        unitStarts_[i] = units_;
        units_ += characterUnits(characters_[i].bytes.size());
    }
}

std::pair<size_t, size_t> AttributedText::characterRange(size_t location, size_t length) const {
    // Testing length first keeps a huge "to the end" length from overflowing the sum.
    const size_t end = length > units_ ? units_ : std::min(units_, location + length);
    if (location >= end) return {0, 0};
    // The character holding a unit is the last one that starts at or before it.
    auto holding = [this](size_t unit) {
        return static_cast<size_t>(std::upper_bound(unitStarts_.begin(), unitStarts_.end(), unit) -
                                   unitStarts_.begin()) -
               1;
    };
    // A range touching half of a surrogate pair takes the whole character: with starts 0, 1, 3 and
    // 4 units, location 2 and length 1 give records [1, 2).
    return {holding(location), holding(end - 1) + 1};
}

void AttributedText::setFont(size_t location, size_t length, const Font& font) {
    auto [first, last] = characterRange(location, length);
    for (size_t i = first; i < last; ++i) characters_[i].font = font;
}

void AttributedText::setColor(size_t location, size_t length, const Color& color) {
    auto [first, last] = characterRange(location, length);
    for (size_t i = first; i < last; ++i) characters_[i].color = color;
}

void AttributedText::setParagraphStyle(size_t location, size_t length, const ParagraphStyle& paragraph) {
    auto [first, last] = characterRange(location, length);
    for (size_t i = first; i < last; ++i) characters_[i].paragraph = paragraph;
}

std::string AttributedText::string() const {
    std::string out;
    for (const Character& c : characters_) out += c.bytes;
    return out;
}

void AttributedText::setAttribute(size_t location, size_t length, int attribute) {
    auto [first, last] = characterRange(location, length);
    for (size_t i = first; i < last; ++i) characters_[i].attribute = attribute;
}

void AttributedText::replaceWithObject(size_t location, size_t length, const InlineObject& object) {
    auto [first, last] = characterRange(location, length);
    if (first == last) return;
    Character& kept = characters_[first];
    // A lone 4-byte character fails this test, since its 2 units become 1 and later starts move.
    const bool sameUnits = last == first + 1 && characterUnits(kept.bytes.size()) == 1;
    kept.bytes = std::string(kObjectReplacement);
    kept.object = object;
    if (sameUnits) return;  // one unit for one unit: the index stays valid
    characters_.erase(characters_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                      characters_.begin() + static_cast<std::ptrdiff_t>(last));
    indexUnits();
}

}  // namespace ui
