/*
 * Copies a nine-grid item into its record, with style numbers converted and the frame left as
 * text. NineViewInfo has no CommonItemInfo base, so the frame keys are read one by one here. The
 * cells are not parsed: their array goes into the record as it stands.
 */
#include "Classes/Config/NineViewInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<NineViewInfo> NineViewInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<NineViewInfo>();
    info->x = ConfigValue::text(object, "sys_x");
    info->y = ConfigValue::text(object, "sys_y");
    info->z = ConfigValue::text(object, "sys_z");
    info->w = ConfigValue::text(object, "sys_w");
    info->h = ConfigValue::text(object, "sys_h");
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    info->bgType = ConfigNumber::intOfText(object, "style_bgType");
    info->bgColor = ConfigValue::text(object, "style_bgColor");
    info->bgPic = ConfigValue::text(object, "style_bgPic");
    info->bgAlpha = ConfigNumber::doubleOfText(object, "style_bgAlpha");
    // The counts and spacings are taken as intOfText gives them, with no range check here, so code
    // that divides by columnNum has to handle 0.
    info->columnNum = ConfigNumber::intOfText(object, "style_columnNum");
    info->columnSpace = ConfigNumber::intOfText(object, "style_columnSpace");
    info->rowSpace = ConfigNumber::intOfText(object, "style_rowSpace");
    info->margin = ConfigNumber::intOfText(object, "style_margin");
    info->text1Size = ConfigNumber::intOfText(object, "style_text1Size");
    info->text1Bold = ConfigNumber::intOfText(object, "style_text1Bold");
    info->text1Color = ConfigValue::text(object, "style_text1Color");
    // Leaves itemArray unset for a non-array, so that case stays distinct from a grid with zero
    // cells.
    if (const ns::Value& cells = object["item"]; cells.isArray()) info->itemArray = cells.array();
    return info;
}
