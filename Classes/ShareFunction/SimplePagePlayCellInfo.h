#pragma once

#include <cstdint>
#include <string>

// One row of the play list table TBL_MUSICLIST.
struct SimplePagePlayCellInfo {
    int32_t index = 0;
    std::string templateId;
    std::string pageId;
    std::string contentID;
    std::string titleStr;
    std::string subtitle;
    std::string sortName;
    std::string magazineNo;
    std::string pic;
    std::string audioUrl;
    std::string time;
    std::string typePicURL;
};
