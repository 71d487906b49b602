#pragma once

#include <memory>
#include <string>

#include "Classes/Config/VideoItemInfo.h"
#include "Platform/Foundation/Value.h"

class VideoItemInfoJson {
public:
    // The page item object; the client resource directory is not used.
    std::shared_ptr<VideoItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
