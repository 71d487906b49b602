#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Image.h"

// One laid-out row of a table list: frames relative to the row, in points.
struct TabCellInfo {
    float leftX = 0, leftY = 0, leftW = 0, leftH = 0;
    float rightX = 0, rightY = 0, rightW = 0, rightH = 0;
    float text1X = 0, text1Y = 0, text1W = 0, text1H = 0;
    float text2X = 0, text2Y = 0, text2W = 0, text2H = 0;
    float rowHight = 0;
    int nFlag = 0;
    std::shared_ptr<ui::Image> leftImage;   // absent when the file does not load
    std::shared_ptr<ui::Image> rightImage;  // absent when the file does not load
    ns::Value text1;                        // as in the row object; missing when the key is
    ns::Value text2;
    std::string nPageid;
    std::string nPageType;

    virtual ~TabCellInfo() = default;
};
