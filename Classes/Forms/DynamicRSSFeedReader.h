#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Forms/DynamicRSSCellInfo.h"

// Reads the items of a downloaded RSS feed. The bytes are taken as UTF-8, else as GB18030 (then
// converted, and the XML declaration made to name UTF-8). The document is read with entity
// substitution, DTD loading and network access off, so a feed can pull in no file or address and
// its entities are not expanded; every element "item" counts, wherever it stands.
class DynamicRSSFeedReader {
public:
    // The feed's text in UTF-8; nothing when the bytes are empty or neither encoding reads them.
    static std::optional<std::string> decodeFeed(std::string_view bytes);
    // The items in document order; empty when the bytes do not decode or do not parse.
    static std::vector<DynamicRSSCellInfo> readItems(std::string_view bytes);
    // The same for a text already in UTF-8.
    static std::vector<DynamicRSSCellInfo> readItemsOfText(std::string_view text);
};
