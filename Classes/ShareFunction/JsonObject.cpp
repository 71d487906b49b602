/*
 * Checks the encoding before parsing, then lets only a dictionary through, so an array or a bare
 * number gives nothing.
 */
#include "Classes/ShareFunction/JsonObject.h"

#include "Classes/ShareFunction/ZRJSON.h"
#include "Platform/Foundation/Text.h"

std::optional<ns::Value> JsonObject::ofText(std::string_view text) {
    if (!ns::isValidUtf8(text)) return std::nullopt;
    auto object = ZRJSON().objectWithString(text);
    if (!object || !object->isDictionary()) return std::nullopt;
    return object;
}
