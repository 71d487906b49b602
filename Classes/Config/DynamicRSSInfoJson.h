#pragma once

#include <memory>

#include "Classes/Config/DynamicRSSInfo.h"
#include "Platform/Foundation/Value.h"

class DynamicRSSInfoJson {
public:
    // Reads the page item of the module; never fails.
    std::shared_ptr<DynamicRSSInfo> parserJson(const ns::Value& object) const;
};
