#pragma once

#include <cstdint>

#include "Classes/Config/DynamicPicListInfoBase.h"

// The product list and the product grid.
struct DynamicProductListInfo : DynamicPicListInfoBase {
    // 1: the list shows its sort bar.
    int64_t showSearchBar = 0;
};
