#pragma once

#include <memory>
#include <string>

#include "Classes/Config/FunPageSMSInfo.h"
#include "Platform/Foundation/Value.h"

class FunPageSMSJson {
public:
    // The function page object; the client resource directory is not used.
    std::shared_ptr<FunPageSMSInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
