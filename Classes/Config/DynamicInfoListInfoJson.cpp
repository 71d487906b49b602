/*
 * Builds the information list record by running the two shared readers and adding the one setting
 * of its own.
 */
#include "Classes/Config/DynamicInfoListInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/DynamicListInfoReader.h"

std::shared_ptr<DynamicInfoListInfo> DynamicInfoListInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<DynamicInfoListInfo>();
    // The separator alpha stays fixed at 100, the second text size is read, and more rows are
    // offered.
    DynamicListInfoReader::readCore(object, {false, true, "1"}, *info);
    info->picPosition = ConfigNumber::integerOfValue(object, "style_picPosition");
    DynamicListInfoReader::readPictureStyle(object, *info);
    return info;
}
