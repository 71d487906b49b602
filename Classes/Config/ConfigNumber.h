#pragma once

#include <cstdint>
#include <string_view>

#include "Platform/Foundation/Value.h"

// Typed record fields. "Of the text" readings go through the "%@" text of the value, so a missing
// key ("(null)") and a text without a leading number read 0; "of the value" readings take a JSON
// number by its value and read a text the same way.
class ConfigNumber {
public:
    static int32_t intOfText(const ns::Value& object, std::string_view key);
    static double doubleOfText(const ns::Value& object, std::string_view key);
    static float floatOfText(const ns::Value& object, std::string_view key);

    static int64_t integerOfValue(const ns::Value& object, std::string_view key);
    static float floatOfValue(const ns::Value& object, std::string_view key);
    static bool boolOfValue(const ns::Value& object, std::string_view key);
};
