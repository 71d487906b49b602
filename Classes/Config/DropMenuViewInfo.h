/*
 * Adds one text to the common fields of a page item.
 */
#pragma once

#include <string>

#include "Classes/Config/CommonItemInfo.h"

struct DropMenuViewInfo : CommonItemInfo {
    std::string text;
};
