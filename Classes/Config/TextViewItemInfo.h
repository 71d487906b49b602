#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A text item (module type code 3).
struct TextViewItemInfo : CommonItemInfo {
    std::string textColor;
    std::string textSize;
    std::string textBold;
    std::string textAlign;
    std::string text;
};
