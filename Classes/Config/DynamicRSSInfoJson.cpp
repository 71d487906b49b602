/*
 * Builds the RSS list record from the shared core reading and one extra text; picture settings are
 * not read.
 */
#include "Classes/Config/DynamicRSSInfoJson.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/DynamicListInfoReader.h"

std::shared_ptr<DynamicRSSInfo> DynamicRSSInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<DynamicRSSInfo>();
    // "0" turns off loading more rows.
    DynamicListInfoReader::readCore(object, {false, true, "0"}, *info);
    info->codeType = ConfigValue::text(object, "style_codeType");
    return info;
}
