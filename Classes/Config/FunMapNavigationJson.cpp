/*
 * Collects the destinations of a map page, keeping only those with usable coordinates. Each
 * element is read as text, checked by startsWithNumber, converted and range-checked, and only then
 * added.
 */
#include "Classes/Config/FunMapNavigationJson.h"

#include <cctype>

#include "Classes/Config/ConfigValue.h"

namespace {

// True when the text begins (after blanks) with a number: a sign, then digits or a fraction.
bool startsWithNumber(std::string_view t) {
    // Accepts " -.5" and "12 E", but not "-", "(null)" or "nan". Turning "nan" away matters, since
    // a NaN would fail every comparison of the range check and so pass it.
    size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));
}

}  // namespace

std::shared_ptr<FunMapNavigationInfo> FunMapNavigationJson::parserJson(const ns::Value& object,
                                                                       const std::string&) const {
    auto info = std::make_shared<FunMapNavigationInfo>();
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    const ns::Value& items = object["item"];
    if (!items.isArray()) return info;
    for (const ns::Value& element : items.array()) {
        auto item = std::make_shared<FunMapItem>();
        // An element that is not a dictionary reads "(null)" throughout and drops out at the
        // number check.
        item->text = ConfigValue::text(element, "text");
        item->longitude = ConfigValue::text(element, "longitude");
        item->latitude = ConfigValue::text(element, "latitude");
        // Only an empty text, which a null also gives, brings in the second key.
        if (item->longitude.empty()) item->longitude = ConfigValue::text(element, "google_longitude");
        if (item->latitude.empty()) item->latitude = ConfigValue::text(element, "google_latitude");
        // A destination without coordinates would otherwise be pinned at 0, 0.
        if (!startsWithNumber(item->longitude) || !startsWithNumber(item->latitude)) continue;
        double longitude = ns::textDoubleValue(item->longitude);
        double latitude = ns::textDoubleValue(item->latitude);
        // The limits themselves are valid: longitude 180 is kept, 181 is dropped.
        if (longitude < -180 || longitude > 180 || latitude < -90 || latitude > 90) continue;
        info->mapItems.push_back(std::move(item));
    }
    return info;
}
