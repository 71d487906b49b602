/*
 * Copies the forum's id, name, pictures and bar colour into a new record as text. fillCommonFields
 * is not called, which leaves the base fields at their defaults.
 */
#include "Classes/Config/TiebaInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<TiebaInfo> TiebaInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<TiebaInfo>();
    info->tiebaId = ConfigValue::text(object, "tiebaId");
    info->tbPic = ConfigValue::text(object, "style_pic");
    info->tbName = ConfigValue::text(object, "data_text");
    info->tbIcon = ConfigValue::text(object, "data_pic");
    info->tbColor = ConfigValue::text(object, "style_navBgColor");
    return info;
}
