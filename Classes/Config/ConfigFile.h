#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// Reads one configuration file of a built app.
class ConfigFile {
public:
    // The JSON object of dir/fileName, read afresh at every call; nothing for a file name that is
    // not plain, a missing or unreadable file, a text that is not UTF-8 or not JSON, or a top-level
    // value that is not an object.
    static std::optional<ns::Value> read(const std::string& fileName, const std::string& dir);
    // The same, with the empty object in place of nothing.
    static ns::Value readObject(const std::string& fileName, const std::string& dir);
    // Whether an object has the shape of a page, top bar or tab bar file: every value a text, a
    // number, a boolean or null, but "item", a list of objects.
    static bool hasPageShape(const ns::Value& object);
};
