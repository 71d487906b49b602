/*
 * Turns one picture item object into its record: fillCommonFields takes the fields shared by page
 * items, then the picture's own keys are copied as text, with the link target going through
 * ConfigValue::linkPageId.
 */
#include "Classes/Config/ImageViewItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<ImageViewItemInfo> ImageViewItemInfoJson::parserJson(const ns::Value& object,
                                                                     const std::string&) const {
    auto info = std::make_shared<ImageViewItemInfo>();
    info->fillCommonFields(object);
    info->bigPic = ConfigValue::text(object, "style_bigPic");
    info->nFlag = ConfigValue::text(object, "nFlag");
    info->nPageid = ConfigValue::linkPageId(object);
    info->nPageType = ConfigValue::text(object, "nPageType");
    info->pic = ConfigValue::text(object, "data_pic");
    info->eventType = ConfigValue::text(object, "style_eventType");
    return info;
}
