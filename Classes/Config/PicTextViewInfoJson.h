#pragma once

#include <memory>

#include "Classes/Config/PicTextViewInfo.h"
#include "Platform/Foundation/Value.h"

class PicTextViewInfoJson {
public:
    // Reads a picture-and-text page item; never fails.
    std::shared_ptr<PicTextViewInfo> parserJson(const ns::Value& object) const;
};
