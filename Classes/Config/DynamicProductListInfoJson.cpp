/*
 * Builds the product list record from the two shared readers plus its sort bar setting.
 */
#include "Classes/Config/DynamicProductListInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/DynamicListInfoReader.h"

std::shared_ptr<DynamicProductListInfo> DynamicProductListInfoJson::parserJson(
    const ns::Value& object) const {
    auto info = std::make_shared<DynamicProductListInfo>();
    // The separator alpha is read, the second text size stays 18, and more rows are offered.
    DynamicListInfoReader::readCore(object, {true, false, "1"}, *info);
    DynamicListInfoReader::readPictureStyle(object, *info);
    info->showSearchBar = ConfigNumber::integerOfValue(object, "style_showSearchBar");
    return info;
}
