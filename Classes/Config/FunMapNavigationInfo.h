#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/FunMapItem.h"

// Settings of the map navigation function page (code 3004).
struct FunMapNavigationInfo {
    std::string moduleType;
    std::vector<std::shared_ptr<FunMapItem>> mapItems;  // destinations with valid coordinates, never absent
};
