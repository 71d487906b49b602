/*
 * Reads a share page file into a new record, which is returned and also held in pageInfo.
 */
#include "Classes/Config/FunShareWeiBoJson.h"

#include "Classes/Config/ConfigFile.h"

std::shared_ptr<FunShareWeiBoInfo> FunShareWeiBoJson::parserJson(const std::string& fileName,
                                                                 const std::string& dir) {
    ns::Value object = ConfigFile::readObject(fileName, dir);
    auto info = std::make_shared<FunShareWeiBoInfo>();
    pageInfo = info;
    info->sTemplateId = object["sTemplateId"];
    // The page id comes from the plain key "id", unlike its neighbour, whose key matches the
    // field.
    info->sPageId = object["id"];
    info->xmlName = object["xmlName"];
    info->text = object["text"];
    info->pic = object["pic"];
    return info;
}
