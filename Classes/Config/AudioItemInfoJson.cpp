/*
 * Turns an audio item's page object into a new record: fillCommonFields takes the shared geometry
 * and background, then the two pictures and the audio file are read as text.
 */
#include "Classes/Config/AudioItemInfoJson.h"

#include "Classes/Config/ConfigValue.h"

std::shared_ptr<AudioItemInfo> AudioItemInfoJson::parserJson(const ns::Value& object,
                                                             const std::string&) const {
    auto info = std::make_shared<AudioItemInfo>();
    info->fillCommonFields(object);
    info->startPic = ConfigValue::text(object, "style_startPic");
    info->pausePic = ConfigValue::text(object, "style_pausePic");
    info->audioFile = ConfigValue::text(object, "data_audioFile");
    return info;
}
