#pragma once

#include <memory>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Platform/Foundation/Value.h"

class DynamicInfoListInfoJson {
public:
    // Reads the page item of the module; never fails.
    std::shared_ptr<DynamicInfoListInfo> parserJson(const ns::Value& object) const;
};
