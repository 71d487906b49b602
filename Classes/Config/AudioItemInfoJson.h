#pragma once

#include <memory>
#include <string>

#include "Classes/Config/AudioItemInfo.h"
#include "Platform/Foundation/Value.h"

class AudioItemInfoJson {
public:
    // The page item object; the client resource directory is not used.
    std::shared_ptr<AudioItemInfo> parserJson(const ns::Value& object, const std::string& dir) const;
};
