#pragma once

#include <memory>
#include <string>

#include "Classes/Config/ButtonItemInfo.h"
#include "Platform/Foundation/Value.h"

class ButtonItemInfoJson {
public:
    // The page item object; the client resource directory is not used.
    std::shared_ptr<ButtonItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
