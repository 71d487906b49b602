/*
 * Holds a round menu page item: shared fields plus one text.
 */
#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

struct RoundMenuViewInfo : CommonItemInfo {
    std::string text;
};
