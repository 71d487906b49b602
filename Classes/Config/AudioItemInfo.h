#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

// An audio player item (module type code 6).
struct AudioItemInfo : CommonItemInfo {
    std::string startPic;
    std::string pausePic;
    std::string audioFile;
};
