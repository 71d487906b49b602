#pragma once

#include <memory>
#include <string>

#include "Classes/Config/TopNavigationInfo.h"
#include "Platform/Foundation/Value.h"

class TopNavigationInfoJson {
public:
    // Reads the top bar file fileName of dir.
    std::shared_ptr<TopNavigationInfo> parserJson(const std::string& fileName, const std::string& dir) const;
    // The record of a top bar file's object, read already.
    std::shared_ptr<TopNavigationInfo> parserJson(const ns::Value& object) const;
};
