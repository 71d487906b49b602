#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Config/CommonItemInfo.h"
#include "Platform/Foundation/Value.h"

// A search bar page item.
struct SearchBarInfo : CommonItemInfo {
    int32_t style_serchBgType = 0;
    std::string style_serchBgColor;
    std::string style_serchBgPic;
    double style_serchBgAlpha = 0;
    int32_t searchType = 0;
    // Sent unchanged as the "item" of the search requests; absent when "source" is not an array.
    std::optional<ns::Array> sourceArray;
};
