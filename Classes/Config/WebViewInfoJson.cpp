/*
 * Builds the record of a web page component from the common fields, the button bar's look and the
 * page address. Type, alpha and show flag become numbers during parsing, while colours, picture
 * names, address and gesture stay text. Nothing is loaded or checked here, so the address is kept
 * exactly as read.
 */
#include "Classes/Config/WebViewInfoJson.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

std::shared_ptr<WebViewInfo> WebViewInfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<WebViewInfo>();
    info->fillCommonFields(object);
    // The file calls the button bar "bar" where the record says "nav".
    info->navBgType = ConfigNumber::intOfText(object, "style_barBgType");
    info->navBgColor = ConfigValue::text(object, "style_barBgColor");
    info->navBgPic = ConfigValue::text(object, "style_barBgPic");
    info->navBgAlpha = ConfigNumber::doubleOfText(object, "style_barBgAlpha");
    info->showNavFlag = ConfigNumber::intOfText(object, "style_showNavFlag");
    info->url = ConfigValue::text(object, "data_url");
    info->prePagePic = ConfigValue::text(object, "style_prePagePic");
    info->nextPagePic = ConfigValue::text(object, "style_nextPagePic");
    info->refPagePic = ConfigValue::text(object, "style_refPagePic");
    info->gesture = ConfigValue::text(object, "style_gesture");
    return info;
}
