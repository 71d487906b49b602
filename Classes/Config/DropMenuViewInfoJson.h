#pragma once

#include <memory>

#include "Classes/Config/DropMenuViewInfo.h"
#include "Platform/Foundation/Value.h"

class DropMenuViewInfoJson {
public:
    // Reads a drop menu page item; never fails.
    std::shared_ptr<DropMenuViewInfo> parserJson(const ns::Value& object) const;
};
