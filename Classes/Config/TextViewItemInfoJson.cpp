/*
 * Builds the record of a text item: the base record reads the common fields, then the style and
 * text keys are added. Size, boldness and alignment stay text, so no number is checked or
 * converted here.
 */
#include "Classes/Config/TextViewItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<TextViewItemInfo> TextViewItemInfoJson::parserJson(const ns::Value& object,
                                                                   const std::string&) const {
    auto info = std::make_shared<TextViewItemInfo>();
    info->fillCommonFields(object);
    info->textColor = ConfigValue::text(object, "style_textColor");
    info->textSize = ConfigValue::text(object, "style_textSize");
    info->textBold = ConfigValue::text(object, "style_textBold");
    info->textAlign = ConfigValue::text(object, "style_textAlign");
    info->text = ConfigValue::text(object, "data_text");
    return info;
}
