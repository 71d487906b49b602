/*
 * Builds the record of a video item from the common fields and three keys of its own. videoType is
 * left unset, so readers of the record must expect an empty optional.
 */
#include "Classes/Config/VideoItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<VideoItemInfo> VideoItemInfoJson::parserJson(const ns::Value& object,
                                                             const std::string&) const {
    auto info = std::make_shared<VideoItemInfo>();
    info->fillCommonFields(object);
    info->fullBtnPic = ConfigValue::text(object, "style_fullBtnPic");
    info->videoFile = ConfigValue::text(object, "data_videoFile");
    info->fullPlayFlag = ConfigValue::text(object, "style_fullPlayFlag");
    return info;
}
