#pragma once

#include <optional>
#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A button item (module type code 1); its face is the background style.
struct ButtonItemInfo : CommonItemInfo {
    std::string nFlag;
    std::string nPageid;
    std::string nPageType;
    std::string text;
    std::string textBold;
    std::string textColor;
    std::string textSize;
    std::string textAlign;
    std::optional<std::string> pic;  // no key fills it
};
