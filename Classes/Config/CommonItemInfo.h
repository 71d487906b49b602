#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

// Base record of page items: geometry, module type and background style, all as text.
struct CommonItemInfo {
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    std::string h;
    std::string moduleType;
    std::string bgType;
    std::string bgColor;
    std::string bgPic;
    std::string bgAlpha;

    virtual ~CommonItemInfo() = default;

    // Fills the ten base fields from "sys_x" ... "sys_moduleType" and "style_bgType" ... "style_bgAlpha".
    void fillCommonFields(const ns::Value& object);
};
