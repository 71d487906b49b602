/*
 * Builds a long text record from the shared item fields and its own text and style keys, with
 * size, alignment and boldness converted to numbers.
 */
#include "Classes/Config/MoreTextInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<MoreTextInfo> MoreTextInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<MoreTextInfo>();
    info->fillCommonFields(object);
    info->textColor = ConfigValue::text(object, "style_textColor");
    info->textSize = ConfigNumber::doubleOfText(object, "style_textSize");
    info->text = ConfigValue::text(object, "data_text");
    info->textAlign = ConfigNumber::intOfText(object, "style_textAlign");
    info->textBold = ConfigNumber::intOfText(object, "style_textBold");
    // Repeats the struct's default: no key sets this flag here.
    info->autoh = false;
    return info;
}
