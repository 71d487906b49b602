#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A picture item (module type code 2).
struct ImageViewItemInfo : CommonItemInfo {
    std::string bigPic;
    std::string nFlag;
    std::string nPageid;
    std::string nPageType;
    std::string pic;
    std::string eventType;
};
