#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

// The forum that a forum function page opens. The geometry of the base record stays unset.
struct TiebaInfo : CommonItemInfo {
    std::string tiebaId;
    std::string tbPic;
    std::string tbName;
    std::string tbIcon;
    // Top bar colour of the forum screens.
    std::string tbColor;
};
