/*
 * Copies a member centre item into its record. MemberCenterInfo does not derive from
 * CommonItemInfo, so the frame and module type are read here key by key, not through
 * fillCommonFields. A new frame key therefore has to be added here as well.
 */
#include "Classes/Config/MemberCenterInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<MemberCenterInfo> MemberCenterInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<MemberCenterInfo>();
    info->x = ConfigValue::text(object, "sys_x");
    info->y = ConfigValue::text(object, "sys_y");
    info->z = ConfigValue::text(object, "sys_z");
    info->w = ConfigValue::text(object, "sys_w");
    info->h = ConfigValue::text(object, "sys_h");
    info->autoh = ConfigValue::text(object, "sys_autoh");
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    // The type codes and the alpha become numbers through ConfigNumber, while the frame values
    // above stay text.
    info->bgType = ConfigNumber::intOfText(object, "style_bgType");
    info->bgColor = ConfigValue::text(object, "style_bgColor");
    info->bgPic = ConfigValue::text(object, "style_bgPic");
    info->bgAlpha = ConfigNumber::doubleOfText(object, "style_bgAlpha");
    info->style_typeID = ConfigNumber::intOfText(object, "style_typeID");
    info->style_infoPic = ConfigValue::text(object, "style_infoPic");
    info->style_navBgColor = ConfigValue::text(object, "style_navBgColor");
    return info;
}
