/*
 * Holds the look and the rows of a grouped list as plain data, with no behaviour of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// A grouped list: group heads, foldable groups, rows with separator lines and two text lines.
struct GroupTableViewInfo {
    // The frame stays text, so a missing key can be seen as "(null)".
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    std::string h;
    std::string moduleType;
    // Numbers start at 0, which is also what the parser stores for a missing key, so the two cases
    // look alike.
    int32_t bgType = 0;
    std::string bgPic;
    std::string bgColor;
    double bgAlpha = 0;
    double gpHeadHeight = 0;
    int32_t gpHeadBgType = 0;
    std::string gpHeadBgPic;
    std::string gpHeadBgColor;
    double gpHeadBgAlpha = 0;
    double gpHeadText1Size = 0;
    int32_t gpHeadText1Bold = 0;
    std::string gpHeadText1Color;
    double gpHeadText2Size = 0;
    int32_t gpHeadText2Bold = 0;
    std::string gpHeadText2Color;
    int32_t foldFlag = 0;
    double rowHeight = 0;
    int32_t rowBgType = 0;
    std::string rowBgPic;
    std::string rowBgColor;
    double rowBgAlpha = 0;
    double rowLineHeight = 0;
    int32_t rowLineBgType = 0;
    std::string rowLineBgPic;
    std::string rowLineBgColor;
    double rowLineBgAlpha = 0;
    double text1Size = 0;
    int32_t text1Bold = 0;
    std::string text1Color;
    double text2Size = 0;
    int32_t text2Bold = 0;
    std::string text2Color;
    // No value means that the page item had no array; an empty array means that it had one without
    // rows.
    std::optional<ns::Array> itemArray;
};
