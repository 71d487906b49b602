/*
 * Fills a picture-and-text record: the shared item fields, then the fragment from "data_text",
 * passed on as text.
 */
#include "Classes/Config/PicTextViewInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<PicTextViewInfo> PicTextViewInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<PicTextViewInfo>();
    info->fillCommonFields(object);
    info->text = ConfigValue::text(object, "data_text");
    return info;
}
