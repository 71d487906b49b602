#pragma once

#include <memory>

#include "Classes/Config/DynamicCommitInfo.h"
#include "Platform/Foundation/Value.h"

class DynamicCommitJson {
public:
    // Reads a form page item with its fields; never fails.
    std::shared_ptr<DynamicCommitInfo> parserJson(const ns::Value& object) const;
};
