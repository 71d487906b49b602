/*
 * Turns the pin array of a map item into pin records. An object element is read in full first and
 * kept only if both coordinates pass holdsNumber, so the list can be shorter than the array and
 * its indexes need not match.
 */
#include "Classes/Config/MapViewInfoJson.h"

#include <cctype>
#include <string_view>

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

namespace {

// True when the text starts, after blanks and a sign, with a decimal number.
bool holdsNumber(std::string_view t) {
    // Only the start of the text is checked: "31.2N" and "-.5" pass, while "", "abc" and "+-3" do
    // not.
    size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i < t.size() && t[i] == '.') ++i;
    // The cast matters for bytes above 127, which may be negative as plain char and are then not
    // valid for isdigit.
    return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));
}

}  // namespace

std::vector<std::shared_ptr<MapViewInfo>> MapViewInfoJson::parserJson(const ns::Value& pins) const {
    std::vector<std::shared_ptr<MapViewInfo>> list;
    if (!pins.isArray()) return list;
    for (const ns::Value& element : pins.array()) {
        if (!element.isDictionary()) continue;
        auto pin = std::make_shared<MapViewInfo>();
        pin->seq = ConfigNumber::intOfText(element, "seq");
        pin->pic = ConfigValue::text(element, "pic");
        pin->text1 = ConfigValue::text(element, "text1");
        pin->text2 = ConfigValue::text(element, "text2");
        pin->longitude = ConfigValue::text(element, "longitude");
        pin->latitude = ConfigValue::text(element, "latitude");
        pin->rightBtnPic = ConfigValue::text(element, "rightBtnPic");
        pin->nFlag = ConfigNumber::intOfText(element, "nFlag");
        pin->nPageid = ConfigValue::linkPageId(element);
        pin->nPageType = ConfigValue::text(element, "nPageType");
        if (!holdsNumber(pin->latitude) || !holdsNumber(pin->longitude)) continue;
        list.push_back(std::move(pin));
    }
    return list;
}
