#pragma once

#include <memory>
#include <string>

#include "Classes/Config/BottomTabbarInfo.h"

class BottomTabbarInfoJson {
public:
    // Reads the tab bar file fileName of dir.
    std::shared_ptr<BottomTabbarInfo> parserJson(const std::string& fileName, const std::string& dir) const;
};
