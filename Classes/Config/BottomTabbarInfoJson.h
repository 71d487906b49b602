#pragma once

#include <memory>
#include <string>

#include "Classes/Config/BottomTabbarInfo.h"
#include "Platform/Foundation/Value.h"

class BottomTabbarInfoJson {
public:
    // Reads the tab bar file fileName of dir.
    std::shared_ptr<BottomTabbarInfo> parserJson(const std::string& fileName, const std::string& dir) const;
    // The record of a tab bar file's object, read already.
    std::shared_ptr<BottomTabbarInfo> parserJson(const ns::Value& object) const;
};
