#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// A nine-grid of picture buttons with captions. The cells stay the page file's objects; the grid
// views read "data_pic", "data_text" and the link keys from each of them.
struct NineViewInfo {
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    std::string h;
    std::string moduleType;
    int32_t bgType = 0;
    std::string bgPic;
    std::string bgColor;
    double bgAlpha = 0;
    // Cell backgrounds: no key fills them.
    int32_t itemBgType = 0;
    std::string itemBgPic;
    std::string itemBgColor;
    double itemBgAlpha = 0;
    int32_t columnNum = 0;
    int32_t columnSpace = 0;
    int32_t rowSpace = 0;
    int32_t margin = 0;
    int32_t text1Size = 0;
    int32_t text1Bold = 0;
    std::string text1Color;
    // Absent when the item has no "item" array.
    std::optional<ns::Array> itemArray;
};
