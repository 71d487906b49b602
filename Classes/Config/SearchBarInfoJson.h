#pragma once

#include <memory>

#include "Classes/Config/SearchBarInfo.h"
#include "Platform/Foundation/Value.h"

class SearchBarInfoJson {
public:
    // Reads a search bar page item; never fails.
    std::shared_ptr<SearchBarInfo> parserJson(const ns::Value& object) const;
};
