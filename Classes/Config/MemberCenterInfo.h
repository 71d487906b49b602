#pragma once

#include <cstdint>
#include <string>

// The member centre module of a page.
struct MemberCenterInfo {
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    std::string h;
    std::string autoh;
    std::string moduleType;
    int32_t style_typeID = 0;
    std::string style_infoPic;
    // Bar colour of the member screens, taken by the loader when the app has none yet.
    std::string style_navBgColor;
    int32_t bgType = 0;
    std::string bgPic;
    std::string bgColor;
    double bgAlpha = 0;
};
