/*
 * Builds a 360° view record; frames that are not an array leave itemArray empty.
 */
#include "Classes/Config/View360InfoJson.h"

std::shared_ptr<View360Info> View360InfoJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<View360Info>();
    info->fillCommonFields(object);
    if (const ns::Value& frames = object["itemArray"]; frames.isArray()) info->itemArray = frames.array();
    return info;
}
