#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Image.h"

// One laid-out row of a table list: frames relative to the cell, in points.
struct TabCellInfo {
    float leftX = 0, leftY = 0, leftW = 0, leftH = 0;
    float rightX = 0, rightY = 0, rightW = 0, rightH = 0;
    float text1X = 0, text1Y = 0, text1W = 0, text1H = 0;
    float text2X = 0, text2Y = 0, text2W = 0, text2H = 0;
    float rowHight = 0;
    std::shared_ptr<const ui::Image> leftImage;
    std::shared_ptr<const ui::Image> rightImage;
    std::string text1;
    std::string text2;
    int nFlag = 0;
    std::string nPageid;
    std::string nPageType;
};

// The card rows of the third table list variant carry the same fields.
struct TabCellInfo3 : TabCellInfo {};
