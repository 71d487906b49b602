/*
 * Copies the settings of a video page into a new record.
 */
#include "Classes/Config/FunVideoInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<FunVideoInfo> FunVideoInfoJson::parserJson(const ns::Value& object,
                                                           const std::string&) const {
    auto info = std::make_shared<FunVideoInfo>();
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    // Kept as written: no scheme is added here.
    info->url = ConfigValue::text(object, "data_url");
    return info;
}
