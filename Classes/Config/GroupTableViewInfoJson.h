#pragma once

#include <memory>

#include "Classes/Config/GroupTableViewInfo.h"
#include "Platform/Foundation/Value.h"

class GroupTableViewInfoJson {
public:
    // Reads a grouped list page item; never fails.
    std::shared_ptr<GroupTableViewInfo> parserJson(const ns::Value& object) const;
};
