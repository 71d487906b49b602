#pragma once

#include <memory>
#include <string>

#include "Classes/Config/TopNavigationInfo.h"

class TopNavigationInfoJson {
public:
    // Reads the top bar file fileName of dir.
    std::shared_ptr<TopNavigationInfo> parserJson(const std::string& fileName, const std::string& dir) const;
};
