#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

// One news item as every news screen shows it. Texts hold the reply's values as text: a missing
// key "(null)", a number its decimal text.
struct DynamicInfoCellInfo {
    std::string cellId;
    std::string title;
    std::string note;
    std::string content;
    std::string picUrl;
    std::string shareCount;
    std::string commentCount;
    // Badge: 0 none, 1 new, 2 hot, 3 recommended.
    std::string status;
    std::string collectCount;
    std::string browseCount;
    std::string createTime;
    float width = 0;
    float height = 0;

    // An item of info.ws list; a gallery item (item2) leaves collectCount and browseCount unset.
    static DynamicInfoCellInfo fromListItem(const ns::Value& item, bool galleryItem = false);
    // A picture address that is neither empty nor "null".
    bool hasPicture() const;
};
