#pragma once

#include <memory>
#include <string>

#include "Classes/Config/FunPageTelInfo.h"
#include "Platform/Foundation/Value.h"

class FunPageTelJson {
public:
    // The function page object; the client resource directory is not used.
    std::shared_ptr<FunPageTelInfo> parserJson(const ns::Value& object, const std::string& dir) const;

    // Set by no parse; kept for the callers that hold the parser.
    std::shared_ptr<FunPageTelInfo> pageInfo;
};
