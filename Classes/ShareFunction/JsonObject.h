#pragma once

#include <optional>
#include <string_view>

#include "Platform/Foundation/Value.h"

// What a built app's JSON files hold: one JSON object.
class JsonObject {
public:
    // The object of the text read with ZRJSON; nothing when the text is not UTF-8 or not JSON, or
    // its top-level value is no object.
    static std::optional<ns::Value> ofText(std::string_view text);
};
