#pragma once

#include <cstdint>
#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A long text page item.
struct MoreTextInfo : CommonItemInfo {
    std::string textColor;
    double textSize = 0;
    std::string text;
    int32_t textAlign = 0;
    int32_t textBold = 0;
    // False from the parser; the long text loader sets it before it makes the view.
    bool autoh = false;
};
