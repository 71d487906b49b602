/*
 * Builds a search bar record from the shared item fields, the bar's background settings, the
 * search type and the raw source array.
 */
#include "Classes/Config/SearchBarInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<SearchBarInfo> SearchBarInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<SearchBarInfo>();
    info->fillCommonFields(object);
    // The "serch" spelling is part of the JSON keys, so correcting it here alone would stop the
    // values from being found.
    info->style_serchBgType = ConfigNumber::intOfText(object, "style_serchBgType");
    info->style_serchBgColor = ConfigValue::text(object, "style_serchBgColor");
    info->style_serchBgPic = ConfigValue::text(object, "style_serchBgPic");
    info->style_serchBgAlpha = ConfigNumber::doubleOfText(object, "style_serchBgAlpha");
    info->searchType = ConfigNumber::intOfText(object, "searchType");
    if (const ns::Value& source = object["source"]; source.isArray()) info->sourceArray = source.array();
    return info;
}
