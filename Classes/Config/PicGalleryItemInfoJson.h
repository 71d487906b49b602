#pragma once

#include <memory>
#include <string>

#include "Classes/Config/PicGalleryItemInfo.h"
#include "Platform/Foundation/Value.h"

class PicGalleryItemInfoJson {
public:
    // Reads a gallery page item; the directory is not used. Never fails.
    std::shared_ptr<PicGalleryItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
