#pragma once

#include <memory>
#include <string>

#include "Classes/Config/FunAppStoreInfo.h"

class FunAppStoreJson {
public:
    // Reads the file fileName of dir and keeps the record as pageInfo too.
    std::shared_ptr<FunAppStoreInfo> parserJson(const std::string& fileName, const std::string& dir);

    std::shared_ptr<FunAppStoreInfo> pageInfo;
};
