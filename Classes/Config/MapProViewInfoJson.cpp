/*
 * Fills a web map record: the shared item fields first, then the address as text from
 * "data_mapURL".
 */
#include "Classes/Config/MapProViewInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<MapProViewInfo> MapProViewInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<MapProViewInfo>();
    info->fillCommonFields(object);
    info->mapURL = ConfigValue::text(object, "data_mapURL");
    return info;
}
