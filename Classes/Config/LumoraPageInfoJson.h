#pragma once

#include <memory>
#include <string>

#include "Classes/Config/LumoraPageInfo.h"

class LumoraPageInfoJson {
public:
    // Reads the page file fileName of dir.
    std::shared_ptr<LumoraPageInfo> parserJson(const std::string& fileName, const std::string& dir) const;
};
