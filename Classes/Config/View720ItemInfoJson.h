#pragma once

#include <memory>
#include <string>

#include "Classes/Config/View720ItemInfo.h"
#include "Platform/Foundation/Value.h"

class View720ItemInfoJson {
public:
    // Reads a 720° page item; the directory is not used. Never fails.
    std::shared_ptr<View720ItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
