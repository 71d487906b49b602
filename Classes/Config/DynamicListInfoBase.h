#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// The fields that the information, product and RSS list records share: the module's frame and
// background, the row and separator look, the two text lines, paging and the server query.
struct DynamicListInfoBase {
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    // "0" or "(null)" lets the loader fill the height.
    std::string h;
    std::string autoh;
    std::string moduleType;
    int32_t bgType = 0;
    std::string bgPic;
    std::string bgColor;
    float bgAlpha = 0;
    float rowHeight = 0;
    int32_t rowBgType = 0;
    std::string rowBgPic;
    std::string rowBgColor;
    std::string leftPic;
    std::string leftPicWidth;
    std::string leftPicHeight;
    std::string rightPic;
    std::string rightPicHeight;
    std::string rightPicWidth;
    float rowBgAlpha = 0;
    int32_t rowLineBgType = 0;
    float rowLineHeight = 0;
    std::string rowLineBgPic;
    std::string rowLineColor;
    float rowLineBgAlpha = 0;
    float text1Size = 0;
    std::string text1Color;
    int32_t text1Bold = 0;
    float text2Size = 0;
    std::string text2Color;
    int32_t text2Bold = 0;
    // "1": the list offers loading more rows.
    std::string hasMore;
    // Rows per request.
    std::string pageSize;
    // The server query: information kinds, product sort id or feed address.
    std::string interfaces;
    std::string itemID;
    // The page item's "item" array, absent when it has none.
    std::optional<ns::Array> itemArray;
    std::string nFlag;
    std::string nPageid;
    ns::Dictionary sendDict;
};
