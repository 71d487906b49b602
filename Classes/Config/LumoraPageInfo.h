#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// One page of a built app (page file "page_<id>.json").
struct LumoraPageInfo {
    std::string pageId;
    std::string pageName;
    std::string password;  // exactly 4 characters: the page asks for it
    std::string tFlag;
    std::string tNavID;
    std::string bFlag;
    std::string bNavID;
    std::string bgType;
    std::string bgColor;
    std::string bgPic;
    std::string bgAlpha;
    // The page item objects as the file holds them; absent when "item" is missing or not an array.
    std::optional<ns::Array> items;
};
