#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

// A picture-and-text page item: an HTML fragment.
struct PicTextViewInfo : CommonItemInfo {
    std::string text;
};
