#pragma once

#include <cstdint>
#include <string>

#include "Classes/Config/DynamicListInfoBase.h"

// The picture, gallery and card-title settings that the information and product lists add.
struct DynamicPicListInfoBase : DynamicListInfoBase {
    std::string galleryTextColor;
    std::string galleryTextSize;
    bool galleryTextBold = false;
    int64_t titleBgType = 0;
    std::string titleBgColor;
    std::string titleBgPic;
    float titleBgAlpha = 0;
    // 0: the row picture keeps its own proportions; 1: it is picHeight points high.
    int64_t picStyle = 0;
    int64_t picHeight = 0;
    // Card style of the card lists: 0 the first, 1 the second.
    int64_t titlePosition = 0;
};
