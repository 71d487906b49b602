#pragma once

#include <memory>
#include <string>

#include "Classes/Config/FunVideoInfo.h"
#include "Platform/Foundation/Value.h"

class FunVideoInfoJson {
public:
    // The function page object; the client resource directory is not used.
    std::shared_ptr<FunVideoInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
