#pragma once

#include <memory>

#include "Classes/Config/NineViewInfo.h"
#include "Platform/Foundation/Value.h"

class NineViewInfoJson {
public:
    // Reads a nine-grid page item; never fails.
    std::shared_ptr<NineViewInfo> parserJson(const ns::Value& object) const;
};
