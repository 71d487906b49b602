/*
 * Copies the settings of an SMS page into a new record as text, unconverted. A missing key shows
 * as "(null)", a null as an empty text.
 */
#include "Classes/Config/FunPageSMSJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<FunPageSMSInfo> FunPageSMSJson::parserJson(const ns::Value& object,
                                                           const std::string&) const {
    auto info = std::make_shared<FunPageSMSInfo>();
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    info->tel = ConfigValue::text(object, "data_tel");
    info->text = ConfigValue::text(object, "data_text");
    info->type = ConfigValue::text(object, "style_type");
    return info;
}
