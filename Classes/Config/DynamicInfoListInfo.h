#pragma once

#include <cstdint>

#include "Classes/Config/DynamicPicListInfoBase.h"

// The information (news) list and its water-flow form.
struct DynamicInfoListInfo : DynamicPicListInfoBase {
    // Row picture: 0 left, 1 right, 2 alternating (even rows left).
    int64_t picPosition = 0;
};
