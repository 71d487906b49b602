/*
 * Fills a round menu record: the shared item fields, then "data_text" as text, with no further
 * parsing here.
 */
#include "Classes/Config/RoundMenuViewInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<RoundMenuViewInfo> RoundMenuViewInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<RoundMenuViewInfo>();
    info->fillCommonFields(object);
    info->text = ConfigValue::text(object, "data_text");
    return info;
}
