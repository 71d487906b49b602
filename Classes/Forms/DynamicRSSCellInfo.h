#pragma once

#include <string>

// One item of an RSS feed; an element the item lacks leaves its field empty.
struct DynamicRSSCellInfo {
    std::string title;
    std::string author;
    std::string link;
    std::string description;
    // "pubdate", else "pubDate", as the feed writes it.
    std::string pubdate;

    bool operator==(const DynamicRSSCellInfo&) const = default;
};
