#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/CommonItemInfo.h"
#include "Classes/Config/PicGalleryItem.h"

// A picture animation page item.
struct PicAnimationItemInfo : CommonItemInfo {
    // "1": starts by itself; anything else waits for a tap.
    std::string autoPlayFlag;
    // Milliseconds of one full cycle over all pictures.
    std::string playDuration;
    // Cycles to play; 0 or missing: it does not stop by itself.
    std::string playTimes;
    std::string nFlag;
    std::string nPageid;
    std::vector<std::shared_ptr<PicGalleryItem>> item;
};
