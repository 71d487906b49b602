#pragma once

#include <string>

// The top bar of a page (top bar file "head_<id>.json"). "text1Blod" is spelled so in the file.
struct TopNavigationInfo {
    std::string x;
    std::string y;
    std::string z;
    std::string w;
    std::string h;
    std::string moduleType;
    std::string text1Size;
    std::string text1Color;
    std::string text1Blod;
    std::string bgType;
    std::string bgColor;
    std::string bgPic;
    std::string bgAlpha;
    std::string nLeftFlag;
    std::string nLeftPageid;
    std::string leftBtnText;
    std::string leftBtnType;
    std::string leftBtnPic;
    std::string nRightFlag;
    std::string nRightPageid;
    std::string rightBtnText;
    std::string rightBtnType;
    std::string rightBtnPic;
    std::string leftBtnTextColor;
    std::string leftBtnTextSize;
    std::string leftBtnTextBold;
    std::string rightBtnTextColor;
    std::string rightBtnTextSize;
    std::string rightBtnTextBold;
};
