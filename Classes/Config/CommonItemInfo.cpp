/*
 * Fills the fields that page items share, as unchecked text; the audio and button parsers call it
 * on a fresh record before they read their own keys.
 */
#include "Classes/Config/CommonItemInfo.h"

#include "Classes/Config/ConfigValue.h"

void CommonItemInfo::fillCommonFields(const ns::Value& object) {
    x = ConfigValue::text(object, "sys_x");
    y = ConfigValue::text(object, "sys_y");
    z = ConfigValue::text(object, "sys_z");
    w = ConfigValue::text(object, "sys_w");
    h = ConfigValue::text(object, "sys_h");
    moduleType = ConfigValue::text(object, "sys_moduleType");
    bgType = ConfigValue::text(object, "style_bgType");
    bgColor = ConfigValue::text(object, "style_bgColor");
    bgPic = ConfigValue::text(object, "style_bgPic");
    bgAlpha = ConfigValue::text(object, "style_bgAlpha");
}
