#pragma once

#include "Classes/Config/CommonItemInfo.h"
#include "Platform/Foundation/Value.h"

// A 360° view: its frames in turning order, each an object whose "pic" names a picture.
struct View360Info : CommonItemInfo {
    ns::Array itemArray;
};
