/*
 * Maps a page item onto a new grouped list record, one key per field. Texts are taken as they are,
 * while numbers are converted from their text form, so "44" and 44 give the same height. The row
 * array is taken over unparsed, leaving its elements to whoever shows the list.
 */
#include "Classes/Config/GroupTableViewInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<GroupTableViewInfo> GroupTableViewInfoJson::parserJson(const ns::Value& object) const {
    using N = ConfigNumber;
    // Borrows object by reference, which is fine only while this call runs.
    auto text = [&object](std::string_view key) { return ConfigValue::text(object, key); };
    auto info = std::make_shared<GroupTableViewInfo>();
    info->x = text("sys_x");
    info->y = text("sys_y");
    info->z = text("sys_z");
    info->w = text("sys_w");
    info->h = text("sys_h");
    info->moduleType = text("sys_moduleType");
    // A missing type or alpha ends as 0, but a missing colour or picture ends as "(null)".
    info->bgType = N::intOfText(object, "style_bgType");
    info->bgPic = text("style_bgPic");
    info->bgColor = text("style_bgColor");
    info->bgAlpha = N::doubleOfText(object, "style_bgAlpha");
    // From here on the keys carry no "style_" prefix, unlike those of the background above; adding
    // one would make the number read 0.
    info->gpHeadHeight = N::doubleOfText(object, "gpHeadHeight");
    info->gpHeadBgType = N::intOfText(object, "gpHeadBgType");
    info->gpHeadBgPic = text("gpHeadBgPic");
    info->gpHeadBgColor = text("gpHeadBgColor");
    info->gpHeadBgAlpha = N::doubleOfText(object, "gpHeadBgAlpha");
    info->gpHeadText1Size = N::doubleOfText(object, "gpHeadText1Size");
    info->gpHeadText1Bold = N::intOfText(object, "gpHeadText1Bold");
    info->gpHeadText1Color = text("gpHeadText1Color");
    info->gpHeadText2Size = N::doubleOfText(object, "gpHeadText2Size");
    info->gpHeadText2Bold = N::intOfText(object, "gpHeadText2Bold");
    info->gpHeadText2Color = text("gpHeadText2Color");
    info->foldFlag = N::intOfText(object, "foldFlag");
    info->rowHeight = N::doubleOfText(object, "rowHeight");
    info->rowBgType = N::intOfText(object, "rowBgType");
    info->rowBgPic = text("rowBgPic");
    info->rowBgColor = text("rowBgColor");
    info->rowBgAlpha = N::doubleOfText(object, "rowBgAlpha");
    info->rowLineHeight = N::doubleOfText(object, "rowLineHeight");
    info->rowLineBgType = N::intOfText(object, "rowLineBgType");
    info->rowLineBgPic = text("rowLineBgPic");
    // The key is "rowLineBgColor" here, whereas DynamicListInfoReader reads "style_rowLineColor"
    // for its separators.
    info->rowLineBgColor = text("rowLineBgColor");
    info->rowLineBgAlpha = N::doubleOfText(object, "rowLineBgAlpha");
    info->text1Size = N::doubleOfText(object, "text1Size");
    info->text1Bold = N::intOfText(object, "text1Bold");
    info->text1Color = text("text1Color");
    info->text2Size = N::doubleOfText(object, "text2Size");
    info->text2Bold = N::intOfText(object, "text2Bold");
    info->text2Color = text("text2Color");
    // Anything other than an array leaves itemArray without a value; an empty array is stored as
    // such.
    if (const ns::Value& rows = object["item"]; rows.isArray()) info->itemArray = rows.array();
    return info;
}
