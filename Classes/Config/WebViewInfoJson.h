#pragma once

#include <memory>

#include "Classes/Config/WebViewInfo.h"
#include "Platform/Foundation/Value.h"

class WebViewInfoJson {
public:
    // Reads a web page item; never fails.
    std::shared_ptr<WebViewInfo> parserJson(const ns::Value& object) const;
};
