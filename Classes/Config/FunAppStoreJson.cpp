/*
 * Reads an App Store page file into a record that the caller and the parser then share.
 */
#include "Classes/Config/FunAppStoreJson.h"

#include "Classes/Config/ConfigFile.h"

std::shared_ptr<FunAppStoreInfo> FunAppStoreJson::parserJson(const std::string& fileName,
                                                             const std::string& dir) {
    ns::Value object = ConfigFile::readObject(fileName, dir);
    auto info = std::make_shared<FunAppStoreInfo>();
    // Both pointers lead to one record, so the values set below show in pageInfo too; the next
    // parse replaces it.
    pageInfo = info;
    info->templateId = object["templateid"];
    info->pageId = object["pageid"];
    info->xmlName = object["xmlName"];
    info->pageName = object["showName"];
    info->addressIOS = object["addressIOS"];
    info->addressAndroid = object["addressAndroid"];
    return info;
}
