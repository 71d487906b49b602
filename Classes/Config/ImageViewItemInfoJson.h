#pragma once

#include <memory>
#include <string>

#include "Classes/Config/ImageViewItemInfo.h"
#include "Platform/Foundation/Value.h"

class ImageViewItemInfoJson {
public:
    // The page item object; the client resource directory is not used.
    std::shared_ptr<ImageViewItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
