/*
 * Copies the settings of a call page into a new record; without "data_tel" the number reads
 * "(null)", not empty.
 */
#include "Classes/Config/FunPageTelJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<FunPageTelInfo> FunPageTelJson::parserJson(const ns::Value& object,
                                                           const std::string&) const {
    auto info = std::make_shared<FunPageTelInfo>();
    info->moduleType = ConfigValue::text(object, "sys_moduleType");
    info->tel = ConfigValue::text(object, "data_tel");
    return info;
}
