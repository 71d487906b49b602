#pragma once

#include <memory>

#include "Classes/Config/RoundMenuViewInfo.h"
#include "Platform/Foundation/Value.h"

class RoundMenuViewInfoJson {
public:
    // Reads a round menu page item; never fails.
    std::shared_ptr<RoundMenuViewInfo> parserJson(const ns::Value& object) const;
};
