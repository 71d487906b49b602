/*
 * Turns row values from the configuration into the geometry, text sizes and link fields of a table
 * list row. Pictures and links are read from the row by key, while text measuring and length first
 * pass the value through one common text form, so both see the same characters.
 */
#include "Classes/Config/TabCellLayout.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

// A text form of a row value for measuring: texts as they are, other values as their "%@" text.
std::string rowText(const ns::Value& text) {
    return text.isString() ? std::string(text.string()) : text.description();
}

// Strips blanks and tabs at both ends but keeps line breaks. Without the npos test, substr would
// throw on a text made of blanks alone.
std::string trimBlanksAndTabs(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

}  // namespace

std::shared_ptr<ui::Image> TabCellLayout::loadPicture(const ns::Value& row, std::string_view key) {
    auto path = PlainName::join(AppState::shared().clientResourcesDir, ConfigValue::text(row, key));
    if (!path) return nullptr;
    return ui::Image::imageWithContentsOfFile(*path);
}

// A picture taller than the row is scaled down in proportion; a smaller one keeps its size and is
// centred. With width 320 and row height 50, a 200x100 picture becomes 100x50 at x 210, y 0, and a
// 40x30 one sits at x 270, y 10. With no picture the cell is left untouched.
void TabCellLayout::placeRightPicture(TabCellInfo& cell, std::shared_ptr<ui::Image> picture, float width,
                                      float rowHeight) {
    if (!picture) return;
    ui::Size size = picture->size();
    float pw = static_cast<float>(size.width), ph = static_cast<float>(size.height);
    if (ph > rowHeight) {
        cell.rightH = rowHeight;
        cell.rightW = pw * rowHeight / ph;
        cell.rightY = 0;
    } else {
        cell.rightH = ph;
        cell.rightW = pw;
        cell.rightY = (rowHeight - ph) / 2;
    }
    cell.rightX = (width - 10) - cell.rightW;
    cell.rightImage = std::move(picture);
}

float TabCellLayout::measureText(const ns::Value& text, float pointSize, bool bold, float width) {
    if (text.isMissing()) return 0;
    ui::Font font = bold ? ui::Font::boldSystemFont(pointSize) : ui::Font::systemFont(pointSize);
    // No limit on lines: a height no row reaches.
    ui::Size size =
        ui::TextMeasurer::current().measure(rowText(text), font, {width, 1e7}, ui::LineBreakMode::WordWrap);
    return static_cast<float>(size.height);
}

size_t TabCellLayout::textLength(const ns::Value& text) {
    if (text.isMissing()) return 0;
    return ns::utf16Length(rowText(text));
}

void TabCellLayout::fillLink(TabCellInfo& cell, const ns::Value& row) {
    cell.nFlag = ns::textIntValue(ConfigValue::text(row, "nFlag"));
    cell.nPageid = trimBlanksAndTabs(ConfigValue::text(row, "nPageId"));
    cell.nPageType = ConfigValue::text(row, "nPageType");
}
