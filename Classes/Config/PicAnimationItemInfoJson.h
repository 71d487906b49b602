#pragma once

#include <memory>
#include <string>

#include "Classes/Config/PicAnimationItemInfo.h"
#include "Platform/Foundation/Value.h"

class PicAnimationItemInfoJson {
public:
    // Reads an animation page item; the directory is not used. Never fails.
    std::shared_ptr<PicAnimationItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
