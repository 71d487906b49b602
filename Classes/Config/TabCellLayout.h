#pragma once

#include <memory>
#include <string>

#include "Classes/Config/TabCellInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Image.h"

// Steps shared by the two row layouts of the table list.
class TabCellLayout {
public:
    // The picture named by the row's key in the client resource directory, or nothing.
    static std::shared_ptr<ui::Image> loadPicture(const ns::Value& row, std::string_view key);
    // The right picture against the configured row height rowHeight in a row of width width.
    static void placeRightPicture(TabCellInfo& cell, std::shared_ptr<ui::Image> picture, float width,
                                  float rowHeight);
    // Height of a row text wrapped at word boundaries in width (0 for a missing text).
    static float measureText(const ns::Value& text, float pointSize, bool bold, float width);
    // UTF-16 length of a row text (0 for a missing text).
    static size_t textLength(const ns::Value& text);
    // nFlag, nPageid ("nPageId" only, blanks and tabs trimmed) and nPageType.
    static void fillLink(TabCellInfo& cell, const ns::Value& row);
};
