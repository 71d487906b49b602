#include "Classes/Config/ConfigValue.h"

#include <cctype>

std::string ConfigValue::text(const ns::Value& object, std::string_view key) {
    const ns::Value& v = object[key];
    if (v.isNull()) return "";
    return v.description();
}

std::string ConfigValue::linkPageId(const ns::Value& object, std::string_view key,
                                    std::string_view fallbackKey) {
    if (object.contains(key)) return text(object, key);
    return text(object, fallbackKey);
}

bool ConfigValue::isSafeResourceName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

std::optional<std::string> ConfigValue::resourcePath(std::string_view dir, std::string_view name) {
    if (!isSafeResourceName(name)) return std::nullopt;
    std::string path(dir);
    path += '/';
    path += name;
    return path;
}

bool ConfigValue::isWebAddress(std::string_view value) {
    return value.find('/') != std::string_view::npos;
}

namespace {

// "scheme://" at the start: a letter, then letters, digits, "+", "-" or ".".
bool hasScheme(std::string_view value) {
    size_t colon = value.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(value[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::string ConfigValue::webAddress(std::string_view value) {
    if (hasScheme(value)) return std::string(value);
    return "http://" + std::string(value);
}

ConfigValue::Media ConfigValue::media(std::string_view value, std::string_view dir) {
    if (isWebAddress(value)) return {Media::Kind::Web, webAddress(value)};
    if (auto path = resourcePath(dir, value)) return {Media::Kind::File, *path};
    return {};
}
