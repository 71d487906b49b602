#pragma once

#include <memory>
#include <string>

#include "Classes/Config/FunShareWeiBoInfo.h"

class FunShareWeiBoJson {
public:
    // Reads the file fileName of dir and keeps the record as pageInfo too.
    std::shared_ptr<FunShareWeiBoInfo> parserJson(const std::string& fileName, const std::string& dir);

    std::shared_ptr<FunShareWeiBoInfo> pageInfo;
};
