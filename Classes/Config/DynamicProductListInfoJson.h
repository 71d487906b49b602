#pragma once

#include <memory>

#include "Classes/Config/DynamicProductListInfo.h"
#include "Platform/Foundation/Value.h"

class DynamicProductListInfoJson {
public:
    // Reads the page item of the module; never fails.
    std::shared_ptr<DynamicProductListInfo> parserJson(const ns::Value& object) const;
};
