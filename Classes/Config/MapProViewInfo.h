#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A web map page item.
struct MapProViewInfo : CommonItemInfo {
    // Full address of the map page, loaded unchanged.
    std::string mapURL;
};
