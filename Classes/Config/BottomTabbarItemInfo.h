#pragma once

#include <string>

// One tab of a tab bar.
struct BottomTabbarItemInfo {
    std::string seq;
    std::string pic;
    std::string pressPic;
    std::string text1;
    std::string nFlag;
    std::string nPageid;
    std::string nPageType;
};
