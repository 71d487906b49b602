#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/BottomTabbarItemInfo.h"

// The tab bar of a page (tab bar file "foot_<id>.json").
struct BottomTabbarInfo {
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    std::string h;  // "49" unless the file gives a height greater than 0
    std::string moduleType;
    std::string text1Size;
    std::string text1Color;
    std::string text1Bold;
    std::string bgType;
    std::string bgColor;
    std::string bgPic;
    std::string bgAlpha;
    std::optional<std::string> selectorPic;  // no key fills it
    std::string slipFlag;
    std::string slipWidth;
    std::string slipLeftPic;
    std::string slipLeftLightPic;
    std::string slipRightPic;
    std::string slipRightLightPic;
    std::string itemCount;
    std::vector<std::shared_ptr<BottomTabbarItemInfo>> items;  // file order, never absent
};
