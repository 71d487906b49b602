#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

// Reads one configuration file of a built app.
class ConfigFile {
public:
    // The JSON object of dir/fileName, read afresh at every call. A file name that would leave the
    // directory, a missing or unreadable file, a text that is not UTF-8 or not JSON, or a top-level
    // value that is not an object all give the empty object.
    static ns::Value readObject(const std::string& fileName, const std::string& dir);
};
