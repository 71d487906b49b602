/*
 * Reads numbers from configuration objects in two ways. The OfText functions take the member's
 * text from ConfigValue and parse that, while the OfValue ones convert the JSON value itself.
 */
#include "Classes/Config/ConfigNumber.h"

#include "Classes/Config/ConfigValue.h"

int32_t ConfigNumber::intOfText(const ns::Value& object, std::string_view key) {
    return ns::textIntValue(ConfigValue::text(object, key));
}

double ConfigNumber::doubleOfText(const ns::Value& object, std::string_view key) {
    return ns::textDoubleValue(ConfigValue::text(object, key));
}

float ConfigNumber::floatOfText(const ns::Value& object, std::string_view key) {
    // Parsed as a double and then narrowed, so digits beyond float precision are lost.
    return static_cast<float>(doubleOfText(object, key));
}

int64_t ConfigNumber::integerOfValue(const ns::Value& object, std::string_view key) {
    return object[key].longLongValue();
}

float ConfigNumber::floatOfValue(const ns::Value& object, std::string_view key) {
    return object[key].floatValue();
}

bool ConfigNumber::boolOfValue(const ns::Value& object, std::string_view key) {
    return object[key].boolValue();
}
