/*
 * Turns a tab bar file into a record of texts plus a list of tabs. The overload with a file name
 * only reads the file and hands its object to the other, which does all the mapping. Values stay
 * as text; the height is the one that is checked and given a default. Tabs are built one by one
 * from the "item" list and keep its order.
 */
#include "Classes/Config/BottomTabbarInfoJson.h"

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<BottomTabbarInfo> BottomTabbarInfoJson::parserJson(const std::string& fileName,
                                                                   const std::string& dir) const {
    // readObject gives an empty object for a file it cannot read, so the caller still gets a
    // record, with height "49" and no tabs, and never a null pointer.
    return parserJson(ConfigFile::readObject(fileName, dir));
}

std::shared_ptr<BottomTabbarInfo> BottomTabbarInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<BottomTabbarInfo>();
    info->x = ConfigValue::text(object, "sys_x");
    info->y = ConfigValue::text(object, "sys_y");
    info->z = ConfigValue::text(object, "sys_z");
    info->w = ConfigValue::text(object, "sys_w");
    info->h = ConfigValue::text(object, "sys_h");
    // "0" and "-5" become "49", while "60" stays as written. The negated test also sends a NaN to
    // the default, which a plain <= 0 would let through.
    if (!(ns::textDoubleValue(info->h) > 0)) info->h = "49";
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    info->bgType = ConfigValue::text(object, "style_bgType");
    info->bgColor = ConfigValue::text(object, "style_bgColor");
    info->bgPic = ConfigValue::text(object, "style_bgPic");
    info->bgAlpha = ConfigValue::text(object, "style_bgAlpha");
    info->text1Size = ConfigValue::text(object, "style_text1Size");
    info->text1Color = ConfigValue::text(object, "style_text1Color");
    info->text1Bold = ConfigValue::text(object, "style_text1Bold");
    info->slipFlag = ConfigValue::text(object, "style_slipFlag");
    info->slipWidth = ConfigValue::text(object, "style_slipWidth");
    info->slipLeftPic = ConfigValue::text(object, "style_slipLeftPic");
    info->slipLeftLightPic = ConfigValue::text(object, "style_slipLeftLightPic");
    info->slipRightPic = ConfigValue::text(object, "style_slipRightPic");
    info->slipRightLightPic = ConfigValue::text(object, "style_slipRightLightPic");
    // The count as the file states it; it is not compared with the number of tabs read below.
    info->itemCount = ConfigValue::text(object, "style_itemCount");
    const ns::Value& items = object["item"];
    // A missing "item", or one that is not a list, leaves items empty.
    if (items.isArray()) {
        for (const ns::Value& element : items.array()) {
            auto item = std::make_shared<BottomTabbarItemInfo>();
            item->seq = ConfigValue::text(element, "sys_seq");
            item->pic = ConfigValue::text(element, "data_pic");
            item->pressPic = ConfigValue::text(element, "data_pressPic");
            item->text1 = ConfigValue::text(element, "data_text1Content");
            item->nFlag = ConfigValue::text(element, "nFlag");
            // The link's page id comes from linkPageId, as for buttons and the first page, not
            // from a plain text read.
            item->nPageid = ConfigValue::linkPageId(element);
            item->nPageType = ConfigValue::text(element, "nPageType");
            info->items.push_back(std::move(item));
        }
    }
    return info;
}
