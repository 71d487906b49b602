#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/Font.h"
#include "Platform/UIKit/ParagraphStyle.h"

namespace ui {

// The room an object set into a line takes (a picture in the text): its ascent above the baseline,
// its descent (negative below the baseline) and its width.
struct InlineObject {
    double ascent = 0;
    double descent = 0;
    double width = 0;
};

// A text whose characters carry a font, a colour, a paragraph style, an optional inline object and
// an optional attribute (a number that the owner of the text gives meaning to). Locations and lengths count
// UTF-16 units, as the platform's attributed strings do; a range that reaches outside the text is cut
// to it.
class AttributedText {
public:
    static constexpr int kNoAttribute = -1;
    static constexpr std::string_view kObjectReplacement = "\xEF\xBF\xBC";  // U+FFFC

    struct Character {
        std::string bytes;  // one code point in UTF-8
        Font font;
        Color color;
        ParagraphStyle paragraph;
        std::optional<InlineObject> object;
        int attribute = kNoAttribute;
    };

    // Bytes of the UTF-8 character at `at` (a stray byte counts as a character of its own) and the
    // UTF-16 units it takes (2 for a character outside the Basic Multilingual Plane).
    static size_t characterBytes(std::string_view utf8, size_t at);
    static size_t characterUnits(size_t bytes) { return bytes == 4 ? 2 : 1; }

    AttributedText() = default;
    AttributedText(std::string_view utf8, const Font& font, const Color& color);

    size_t length() const { return units_; }
    const std::vector<Character>& characters() const { return characters_; }
    // The characters' bytes as one UTF-8 text.
    std::string string() const;

    void setFont(size_t location, size_t length, const Font& font);
    void setColor(size_t location, size_t length, const Color& color);
    void setParagraphStyle(size_t location, size_t length, const ParagraphStyle& paragraph);
    void setAttribute(size_t location, size_t length, int attribute);
    // Replaces the units of the range by one U+FFFC that holds the object; it keeps the font and colour
    // of the first character it replaces.
    void replaceWithObject(size_t location, size_t length, const InlineObject& object);

private:
    // The characters [first, last) that cover the units of the range.
    std::pair<size_t, size_t> characterRange(size_t location, size_t length) const;
    void indexUnits();

    std::vector<Character> characters_;
    std::vector<size_t> unitStarts_;  // the UTF-16 location of every character
    size_t units_ = 0;
};

}  // namespace ui
