#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/CommonItemInfo.h"
#include "Classes/Config/DynamicCommitCellInfo.h"

// A form page item: title, description, the submit button and the fields.
struct DynamicCommitInfo : CommonItemInfo {
    std::string itemId;
    std::string title;
    std::string describe;
    std::string text1Bold;
    std::string text1Size;
    std::string text1Color;
    std::string text2Bold;
    std::string text2Size;
    std::string text2Color;
    std::string text3Bold;
    std::string text3Size;
    std::string text3Color;
    std::string commitText;
    std::string text4Bold;
    std::string text4Size;
    std::string text4Color;
    // 0 left, 1 centre, 2 right.
    std::string text4Align;
    std::string commitBgType;
    std::string commitBgAlpha;
    std::string commitBgColor;
    std::string commitBgPic;
    std::string commitWidth;
    std::string commitHeight;
    std::string IsMultiAnswer;
    // The fields in file order; empty when the item has none.
    std::vector<std::shared_ptr<DynamicCommitCellInfo>> cellItems;
};
