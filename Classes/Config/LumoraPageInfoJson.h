#pragma once

#include <memory>
#include <string>

#include "Classes/Config/LumoraPageInfo.h"
#include "Platform/Foundation/Value.h"

class LumoraPageInfoJson {
public:
    // Reads the page file fileName of dir.
    std::shared_ptr<LumoraPageInfo> parserJson(const std::string& fileName, const std::string& dir) const;
    // The record of a page file's object, read already.
    std::shared_ptr<LumoraPageInfo> parserJson(const ns::Value& object) const;
};
