#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/CommonItemInfo.h"
#include "Classes/Config/PicGalleryItem.h"

// A picture gallery page item.
struct PicGalleryItemInfo : CommonItemInfo {
    // "1": the gallery turns its pictures by itself.
    std::string autoPlayFlag;
    // Milliseconds each picture stays.
    std::string playDuration;
    // The pictures in file order; empty when the item has none.
    std::vector<std::shared_ptr<PicGalleryItem>> item;
};
