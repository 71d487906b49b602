#pragma once

#include <algorithm>
#include <iterator>

namespace testing_support {

// The module type codes of page items that the server-backed modules draw (feeds and forms,
// lists, products, the member centre, the search bar). Each has its loader in the page.
inline constexpr int kModuleCodes[] = {5001, 5002, 5003, 5004, 5005, 5006,
                                       5007, 5010, 5011, 5012, 5013, 5014};

// Those that no module draws yet: their loader places the item and counts its bottom edge but adds
// no view. A module that starts drawing its codes takes them out of this list, and the loader and
// page tests expect its views from then on.
inline constexpr int kModuleCodesNotDrawnYet[] = {5001, 5002, 5003, 5004, 5005, 5006,
                                                  5007, 5010, 5011, 5012, 5013, 5014};

inline bool drawnYet(int code) {
    return std::find(std::begin(kModuleCodesNotDrawnYet), std::end(kModuleCodesNotDrawnYet), code) ==
           std::end(kModuleCodesNotDrawnYet);
}

}  // namespace testing_support
