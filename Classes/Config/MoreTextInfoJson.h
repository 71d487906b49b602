#pragma once

#include <memory>

#include "Classes/Config/MoreTextInfo.h"
#include "Platform/Foundation/Value.h"

class MoreTextInfoJson {
public:
    // Reads a long text page item; never fails.
    std::shared_ptr<MoreTextInfo> parserJson(const ns::Value& object) const;
};
