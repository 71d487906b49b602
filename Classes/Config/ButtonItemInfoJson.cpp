/*
 * Turns a button's page object into a new record, in the same way as the other item parsers: the
 * shared fields first, then the link, the label and its text style.
 */
#include "Classes/Config/ButtonItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<ButtonItemInfo> ButtonItemInfoJson::parserJson(const ns::Value& object,
                                                               const std::string&) const {
    auto info = std::make_shared<ButtonItemInfo>();
    info->fillCommonFields(object);
    info->nFlag = ConfigValue::text(object, "nFlag");
    // linkPageId takes the whole object instead of a key, so the choice of where the page id is
    // found stays in ConfigValue.
    info->nPageid = ConfigValue::linkPageId(object);
    info->nPageType = ConfigValue::text(object, "nPageType");
    info->text = ConfigValue::text(object, "data_text");
    info->textBold = ConfigValue::text(object, "style_textBold");
    info->textColor = ConfigValue::text(object, "style_textColor");
    info->textSize = ConfigValue::text(object, "style_textSize");
    info->textAlign = ConfigValue::text(object, "style_textAlign");
    return info;
}
