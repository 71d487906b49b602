#pragma once

#include <memory>
#include <string>

#include "Classes/Config/TextViewItemInfo.h"
#include "Platform/Foundation/Value.h"

class TextViewItemInfoJson {
public:
    // The page item object; the client resource directory is not used.
    std::shared_ptr<TextViewItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
