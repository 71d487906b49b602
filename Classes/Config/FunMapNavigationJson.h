#pragma once

#include <memory>
#include <string>

#include "Classes/Config/FunMapNavigationInfo.h"
#include "Platform/Foundation/Value.h"

class FunMapNavigationJson {
public:
    // The function page object; the client resource directory is not used. Destinations whose
    // coordinates are missing or out of range are left out.
    std::shared_ptr<FunMapNavigationInfo> parserJson(const ns::Value& object, const std::string& dir) const;

    // Set by no parse; kept for the callers that hold the parser.
    std::shared_ptr<FunMapNavigationInfo> pageInfo;
};
