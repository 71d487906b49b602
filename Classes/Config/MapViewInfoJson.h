#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/MapViewInfo.h"
#include "Platform/Foundation/Value.h"

class MapViewInfoJson {
public:
    // Reads the pins of a map item, in array order. A pin whose latitude or longitude holds no
    // number is left out: it has no place on the map. Elements that are not objects are skipped.
    std::vector<std::shared_ptr<MapViewInfo>> parserJson(const ns::Value& pins) const;
};
