#pragma once

#include <string>

// One row of the favourites table TBL_FAVORITE; column 0 is not read.
struct SimplePageCollectionCellInfo {
    std::string templateId;
    std::string pageId;
    std::string contentID;
    std::string type;
    std::string titleStr;
    std::string subtitle;
    std::string pic;
    std::string shareUrl;
};
