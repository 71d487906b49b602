/*
 * Builds the record of a picture gallery: shared item fields, the two play settings as text, then
 * one PicGalleryItem for each object in "item". Unlike an animation, the links belong to the
 * single pictures and the item itself has none here.
 */
#include "Classes/Config/PicGalleryItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<PicGalleryItemInfo> PicGalleryItemInfoJson::parserJson(const ns::Value& object,
                                                                       const std::string& /*dir*/) const {
    auto info = std::make_shared<PicGalleryItemInfo>();
    info->fillCommonFields(object);
    info->autoPlayFlag = ConfigValue::text(object, "style_autoPlayFlag");
    info->playDuration = ConfigValue::text(object, "style_playDuration");
    if (const ns::Value& pictures = object["item"]; pictures.isArray()) {
        for (const ns::Value& element : pictures.array()) {
            // Elements that are not objects are dropped, so the list may be shorter than the
            // file's array.
            if (!element.isDictionary()) continue;
            auto picture = std::make_shared<PicGalleryItem>();
            picture->nFlag = ConfigValue::text(element, "nFlag");
            picture->nPageid = ConfigValue::linkPageId(element);
            picture->nPageType = ConfigValue::text(element, "nPageType");
            // Kept as text and not used for sorting: the pictures stay in array order whatever
            // their numbers say.
            picture->seq = ConfigValue::text(element, "sys_seq");
            picture->pic = ConfigValue::text(element, "data_pic");
            picture->text = ConfigValue::text(element, "data_text");
            info->item.push_back(std::move(picture));
        }
    }
    return info;
}
