#pragma once

#include <cstdint>
#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A web page component with an optional bar of back, forward and reload buttons.
struct WebViewInfo : CommonItemInfo {
    int32_t navBgType = 0;
    std::string navBgColor;
    std::string navBgPic;
    double navBgAlpha = 0;
    // 1: the button bar is shown.
    int32_t showNavFlag = 0;
    std::string url;
    std::string prePagePic;
    std::string nextPagePic;
    std::string refPagePic;
    std::string gesture;
};
