/*
 * Builds a new drop menu record from a page item: inherited fields first, then its text, "(null)"
 * when "data_text" is missing.
 */
#include "Classes/Config/DropMenuViewInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<DropMenuViewInfo> DropMenuViewInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<DropMenuViewInfo>();
    info->fillCommonFields(object);
    info->text = ConfigValue::text(object, "data_text");
    return info;
}
