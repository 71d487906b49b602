/*
 * Turns raw configuration values into text, link targets and media locations. Every reading of a
 * key goes through text; picture narrows the result of media, which sorts a value by its "/" and
 * hands it to webAddress or PlainName::join.
 */
#include "Classes/Config/ConfigValue.h"

#include <cctype>

#include "Classes/ShareFunction/PlainName.h"

std::string ConfigValue::text(const ns::Value& object, std::string_view key) {
    const ns::Value& v = object[key];
    // Catches only a null stored under the key; a missing key goes on to description.
    if (v.isNull()) return "";
    return v.description();
}

std::string ConfigValue::linkPageId(const ns::Value& object, std::string_view key,
                                    std::string_view fallbackKey) {
    // Presence decides, not content: a key holding null or an empty text still wins over the
    // fallback.
    if (object.contains(key)) return text(object, key);
    return text(object, fallbackKey);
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

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    // Only text is lowered, so start must be given in lower case.
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

}  // namespace

std::string ConfigValue::webAddress(std::string_view value) {
    if (hasScheme(value)) return std::string(value);
    return "http://" + std::string(value);
}

ConfigValue::Media ConfigValue::media(std::string_view value, std::string_view dir) {
    if (isWebAddress(value)) return {Media::Kind::Web, webAddress(value)};
    if (auto path = PlainName::join(dir, value)) return {Media::Kind::File, *path};
    return {};
}

ConfigValue::Media ConfigValue::picture(std::string_view value, std::string_view dir) {
    Media where = media(value, dir);
    const bool http = startsWithIgnoringCase(where.location, "http://") ||
                      startsWithIgnoringCase(where.location, "https://");
    if (where.kind == Media::Kind::Web && !http) return {};
    return where;
}
