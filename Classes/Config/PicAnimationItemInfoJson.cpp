/*
 * Builds the record of a picture animation: shared item fields, play settings, the link of the
 * whole item, then one PicGalleryItem for each object in "item". The play settings stay text, so a
 * missing value is not turned into a number here.
 */
#include "Classes/Config/PicAnimationItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<PicAnimationItemInfo> PicAnimationItemInfoJson::parserJson(const ns::Value& object,
                                                                           const std::string& /*dir*/) const {
    auto info = std::make_shared<PicAnimationItemInfo>();
    info->fillCommonFields(object);
    // These keys have no "style_" prefix, unlike the same settings of a gallery item, and the
    // pictures below use "seq" and "pic" where a gallery has "sys_seq" and "data_pic".
    info->autoPlayFlag = ConfigValue::text(object, "autoPlayFlag");
    info->playDuration = ConfigValue::text(object, "playDuration");
    info->playTimes = ConfigValue::text(object, "playTimes");
    info->nFlag = ConfigValue::text(object, "nFlag");
    info->nPageid = ConfigValue::linkPageId(object);
    if (const ns::Value& pictures = object["item"]; pictures.isArray()) {
        for (const ns::Value& element : pictures.array()) {
            // A skipped element leaves no gap, so positions in the list can differ from those in
            // the file.
            if (!element.isDictionary()) continue;
            // An animation picture has no page type and no caption.
            auto picture = std::make_shared<PicGalleryItem>();
            picture->nFlag = ConfigValue::text(element, "nFlag");
            picture->nPageid = ConfigValue::linkPageId(element);
            picture->seq = ConfigValue::text(element, "seq");
            picture->pic = ConfigValue::text(element, "pic");
            info->item.push_back(std::move(picture));
        }
    }
    return info;
}
