#pragma once

#include <memory>

#include "Classes/Config/MapProViewInfo.h"
#include "Platform/Foundation/Value.h"

class MapProViewInfoJson {
public:
    // Reads a web map page item; never fails.
    std::shared_ptr<MapProViewInfo> parserJson(const ns::Value& object) const;
};
