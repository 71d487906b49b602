#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// A table list component (module type codes 7, 4001, 4002, 4003). Number fields are read from the
// text of their key when the item is parsed (a missing key gives 0).
struct TableListInfo {
    int bgType = 0;
    float bgAlpha = 0;
    float rowHeight = 0;
    int rowBgType = 0;
    float rowBgAlpha = 0;
    int rowLineBgType = 0;
    float rowLineHeight = 0;
    float rowLineBgAlpha = 0;
    int text1Bold = 0;
    float text1Size = 0;
    float text2Size = 0;
    int text2Bold = 0;
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    std::string h;
    std::string moduleType;
    std::string bgPic;
    std::string bgColor;
    std::string rowBgPic;
    std::string rowBgColor;
    std::string leftPicWidth;
    std::string leftPicHeight;
    std::string rowLineBgPic;
    std::string rowLineColor;
    std::string text1Color;
    std::string text1Align;
    std::string text2Color;
    std::string text2Align;
    std::string showText2;
    // The row objects; absent when "item" is missing or not an array.
    std::optional<ns::Array> itemArray;
};
