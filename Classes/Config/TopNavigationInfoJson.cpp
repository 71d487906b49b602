/*
 * Builds the record of a page's top bar, either from a file or from an object already read. The
 * file variant only reads the object and hands it to the other overload, so the key mapping exists
 * once. Every field stays text, numbers and flags included.
 */
#include "Classes/Config/TopNavigationInfoJson.h"

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<TopNavigationInfo> TopNavigationInfoJson::parserJson(const std::string& fileName,
                                                                     const std::string& dir) const {
    // The result of readObject goes on unchecked; a file problem is not reported separately to the
    // caller.
    return parserJson(ConfigFile::readObject(fileName, dir));
}

std::shared_ptr<TopNavigationInfo> TopNavigationInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<TopNavigationInfo>();
    info->x = ConfigValue::text(object, "sys_x");
    info->y = ConfigValue::text(object, "sys_y");
    info->z = ConfigValue::text(object, "sys_z");
    info->w = ConfigValue::text(object, "sys_w");
    info->h = ConfigValue::text(object, "sys_h");
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    info->text1Size = ConfigValue::text(object, "style_text1Size");
    info->text1Color = ConfigValue::text(object, "style_text1Color");
    // The key carries the same spelling as the field. Changing it to "Bold" would stop matching
    // the files.
    info->text1Blod = ConfigValue::text(object, "style_text1Blod");
    info->bgType = ConfigValue::text(object, "style_bgType");
    info->bgColor = ConfigValue::text(object, "style_bgColor");
    info->bgPic = ConfigValue::text(object, "style_bgPic");
    info->bgAlpha = ConfigValue::text(object, "style_bgAlpha");
    info->nLeftFlag = ConfigValue::text(object, "style_nLeftFlag");
    // Page ids go through linkPageId with two spellings of the key, ending in "Id" and in "id",
    // where the other fields have a single key.
    info->nLeftPageid = ConfigValue::linkPageId(object, "nLeftPageId", "nLeftPageid");
    info->leftBtnText = ConfigValue::text(object, "data_leftBtnText");
    info->leftBtnType = ConfigValue::text(object, "style_leftBtnType");
    info->leftBtnPic = ConfigValue::text(object, "style_leftBtnPic");
    info->nRightFlag = ConfigValue::text(object, "nRightFlag");
    // Same two spellings as for the left button; keep the pairs alike when changing either.
    info->nRightPageid = ConfigValue::linkPageId(object, "nRightPageId", "nRightPageid");
    info->rightBtnText = ConfigValue::text(object, "data_rightBtnText");
    info->rightBtnType = ConfigValue::text(object, "style_rightBtnType");
    info->rightBtnPic = ConfigValue::text(object, "style_rightBtnPic");
    info->leftBtnTextColor = ConfigValue::text(object, "style_leftBtnTextColor");
    info->leftBtnTextSize = ConfigValue::text(object, "style_leftBtnTextSize");
    info->leftBtnTextBold = ConfigValue::text(object, "style_leftBtnTextBold");
    info->rightBtnTextColor = ConfigValue::text(object, "style_rightBtnTextColor");
    info->rightBtnTextSize = ConfigValue::text(object, "style_rightBtnTextSize");
    info->rightBtnTextBold = ConfigValue::text(object, "style_rightBtnTextBold");
    return info;
}
