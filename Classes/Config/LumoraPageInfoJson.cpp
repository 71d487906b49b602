/*
 * Builds the page record from a page file's JSON object. The file name overload reads the object
 * through ConfigFile and passes it to the object overload, so both ways of opening a page fill the
 * same fields. The settings stay text, while the item list is kept as JSON.
 */
#include "Classes/Config/LumoraPageInfoJson.h"

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<LumoraPageInfo> LumoraPageInfoJson::parserJson(const std::string& fileName,
                                                               const std::string& dir) const {
    return parserJson(ConfigFile::readObject(fileName, dir));
}

std::shared_ptr<LumoraPageInfo> LumoraPageInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<LumoraPageInfo>();
    info->pageId = ConfigValue::text(object, "sys_pageID");
    info->pageName = ConfigValue::text(object, "data_pageName");
    info->password = ConfigValue::text(object, "data_password");
    info->tFlag = ConfigValue::text(object, "style_tFlag");
    info->tNavID = ConfigValue::text(object, "style_tNavID");
    info->bFlag = ConfigValue::text(object, "style_bFlag");
    info->bNavID = ConfigValue::text(object, "style_bNavID");
    info->bgAlpha = ConfigValue::text(object, "style_bgAlpha");
    info->bgType = ConfigValue::text(object, "style_bgType");
    info->bgColor = ConfigValue::text(object, "style_bgColor");
    info->bgPic = ConfigValue::text(object, "style_bgPic");
    const ns::Value& items = object["item"];
    // A missing or non-array "item" leaves items unset, which callers can tell from an empty array
    // in the file.
    if (items.isArray()) info->items = items.array();
    return info;
}
