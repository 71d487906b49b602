#pragma once

#include <optional>
#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A video item (module type code 5).
struct VideoItemInfo : CommonItemInfo {
    std::string fullBtnPic;
    std::string videoFile;
    std::optional<std::string> videoType;  // no key fills it
    std::string fullPlayFlag;
};
