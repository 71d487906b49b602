#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A 720° panorama page item.
struct View720ItemInfo : CommonItemInfo {
    std::string pic;
};
