/*
 * Builds a panorama record from the common fields plus the picture name, which is stored without
 * loading the picture.
 */
#include "Classes/Config/View720ItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<View720ItemInfo> View720ItemInfoJson::parserJson(const ns::Value& object,
                                                                 const std::string& /*dir*/) const {
    auto info = std::make_shared<View720ItemInfo>();
    info->fillCommonFields(object);
    info->pic = ConfigValue::text(object, "data_pic");
    return info;
}
