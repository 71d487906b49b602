#pragma once

#include <cstdint>
#include <string>

// One pin of the native map.
struct MapViewInfo {
    int32_t seq = 0;
    std::string pic;
    std::string text1;
    std::string text2;
    std::string longitude;
    std::string latitude;
    std::string rightBtnPic;
    // The pin opens its page only when this is 1.
    int32_t nFlag = 0;
    std::string nPageid;
    std::string nPageType;
};
