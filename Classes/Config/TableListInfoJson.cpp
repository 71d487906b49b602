/*
 * Copies the settings of a table list object into a new TableListInfo, key by key. Every value is
 * fetched as text first; sizes, types and alphas that the record holds as numbers are then
 * converted, and the rest stay text. The row objects are taken over unparsed, for a row layout to
 * read later.
 */
#include "Classes/Config/TableListInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<TableListInfo> TableListInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<TableListInfo>();
    info->x = ConfigValue::text(object, "sys_x");
    info->y = ConfigValue::text(object, "sys_y");
    info->z = ConfigValue::text(object, "sys_z");
    info->w = ConfigValue::text(object, "sys_w");
    info->h = ConfigValue::text(object, "sys_h");
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    // The conversion goes through text, so a number written as a string in the file follows the
    // same path as a plain one.
    info->bgType = ns::textIntValue(ConfigValue::text(object, "style_bgType"));
    info->bgColor = ConfigValue::text(object, "style_bgColor");
    info->bgPic = ConfigValue::text(object, "style_bgPic");
    // Alphas are stored as read, with no scaling or clamping here.
    info->bgAlpha = static_cast<float>(ns::textDoubleValue(ConfigValue::text(object, "style_bgAlpha")));
    info->rowBgType = ns::textIntValue(ConfigValue::text(object, "style_rowBgType"));
    info->rowHeight = static_cast<float>(ns::textDoubleValue(ConfigValue::text(object, "style_rowHeight")));
    info->rowBgPic = ConfigValue::text(object, "style_rowBgPic");
    info->rowBgColor = ConfigValue::text(object, "style_rowBgColor");
    info->rowBgAlpha = static_cast<float>(ns::textDoubleValue(ConfigValue::text(object, "style_rowBgAlpha")));
    // The left picture's size stays text, unlike rowHeight above, so a user of the record has to
    // convert it.
    info->leftPicWidth = ConfigValue::text(object, "style_leftPicWidth");
    info->leftPicHeight = ConfigValue::text(object, "style_leftPicHeight");
    info->rowLineBgType = ns::textIntValue(ConfigValue::text(object, "style_rowLineBgType"));
    info->rowLineHeight =
        static_cast<float>(ns::textDoubleValue(ConfigValue::text(object, "style_rowLineHeight")));
    info->rowLineBgPic = ConfigValue::text(object, "style_rowLineBgPic");
    info->rowLineColor = ConfigValue::text(object, "style_rowLineColor");
    info->rowLineBgAlpha =
        static_cast<float>(ns::textDoubleValue(ConfigValue::text(object, "style_rowLineBgAlpha")));
    info->text1Size = static_cast<float>(ns::textDoubleValue(ConfigValue::text(object, "style_text1Size")));
    info->text1Color = ConfigValue::text(object, "style_text1Color");
    info->text1Bold = ns::textIntValue(ConfigValue::text(object, "style_text1Bold"));
    info->text1Align = ConfigValue::text(object, "style_text1Align");
    info->text2Size = static_cast<float>(ns::textDoubleValue(ConfigValue::text(object, "style_text2Size")));
    info->text2Color = ConfigValue::text(object, "style_text2Color");
    info->text2Bold = ns::textIntValue(ConfigValue::text(object, "style_text2Bold"));
    info->text2Align = ConfigValue::text(object, "style_text2Align");
    info->showText2 = ConfigValue::text(object, "style_showText2");
    const ns::Value& items = object["item"];
    // An empty array still sets itemArray, so a list with no rows stays distinct from one whose
    // "item" is missing or of another type. Test the optional before reading the rows.
    if (items.isArray()) info->itemArray = items.array();
    return info;
}
