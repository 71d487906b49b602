#pragma once

#include <memory>

#include "Classes/Config/MemberCenterInfo.h"
#include "Platform/Foundation/Value.h"

class MemberCenterInfoJson {
public:
    // Reads a member centre page item; never fails.
    std::shared_ptr<MemberCenterInfo> parserJson(const ns::Value& object) const;
};
