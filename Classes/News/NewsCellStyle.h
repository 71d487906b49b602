#pragma once

#include <memory>
#include <string>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

// The rules the news cells share.
namespace NewsCellStyle {

// The item badge code (the integer value of status) 1, 2, 3 as its picture name with the suffix
// ("" for rows, "_l" for cards and the gallery); empty for any other code.
std::string badgePicture(int code, const std::string& suffix);
// Shows the badge of the code on the view: true for codes 1 to 3 (laid out with offset 0), false
// with the picture cleared for 0; codes outside 0 to 3 leave the view alone and answer nothing.
enum class Badge { Shown, None, Unknown };
Badge showBadge(ui::ImageView& view, const std::string& status, const std::string& suffix);

// The row line under a row: rowLineBgType 1 rowLineColor at rowLineBgAlpha / 100, 2 the picture.
void applyRowLine(ui::ImageView& line, const DynamicInfoListInfo& info);
// A hex colour of the configuration at alpha 1, or the fallback when the text is empty.
ui::Color textColour(const std::string& configured, const std::string& fallback);
// The item's picture from its address, with a placeholder of the application package.
void loadPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                 const std::string& placeholder);
// The small grey count and time labels.
std::shared_ptr<ui::Label> countLabel(const std::string& colour, double size = 10);
// A picture view that crops its picture to its frame.
std::shared_ptr<ui::ImageView> croppingPicture();
// Sizes the label to its text, keeping its origin.
void fitWidth(ui::Label& label);

// The card and banner picture height P for a list: picStyle 1 picHeight; otherwise height / width
// x 320 after a missing size became the default (320 x defaultHeight, written into the item); 0
// without a picture.
float cardPictureHeight(DynamicInfoCellInfo& item, const DynamicInfoListInfo& info, float defaultHeight);

}  // namespace NewsCellStyle
