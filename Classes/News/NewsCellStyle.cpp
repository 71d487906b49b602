/*
 * Turns the list configuration and item values into what the news cells show: badges, row lines,
 * colours, pictures, labels and picture heights. The functions keep no state of their own and work
 * on the view or item handed in. Most only set up views, but the height calculation can also write
 * a default size into the item.
 */
#include "Classes/News/NewsCellStyle.h"

#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"

namespace NewsCellStyle {

// The suffix goes after the base name, so code 2 with "_l" gives "t_hot_l".
std::string badgePicture(int code, const std::string& suffix) {
    switch (code) {
        case 1:
            return "t_new" + suffix;
        case 2:
            return "t_hot" + suffix;
        case 3:
            return "t_rec" + suffix;
        default:
            return {};
    }
}

Badge showBadge(ui::ImageView& view, const std::string& status, const std::string& suffix) {
    const int code = ns::textIntValue(status);
    // Zero is handled before the lookup because badgePicture gives the same empty name for 0 as
    // for 7, and only 0 may clear the picture.
    if (code == 0) {
        view.setImage(nullptr);
        return Badge::None;
    }
    const std::string name = badgePicture(code, suffix);
    if (name.empty()) return Badge::Unknown;
    view.setImage(ui::Image::imageNamed(name));
    return Badge::Shown;
}

void applyRowLine(ui::ImageView& line, const DynamicInfoListInfo& info) {
    ComponentStyle::apply(line, info.rowLineBgType, info.rowLineColor, info.rowLineBgPic,
                          info.rowLineBgAlpha);
}

ui::Color textColour(const std::string& configured, const std::string& fallback) {
    return PublicMethod::getColor(configured.empty() ? fallback : configured, 1);
}

void loadPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                 const std::string& placeholder) {
    net::WebImage::setImageWithURL(view, url,
                                   placeholder.empty() ? nullptr : ui::Image::imageNamed(placeholder));
}

std::shared_ptr<ui::Label> countLabel(const std::string& colour, double size) {
    auto label = ui::Label::create();
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(PublicMethod::getColor(colour, 1));
    label->setTextAlignment(ui::TextAlignment::Left);
    return label;
}

std::shared_ptr<ui::ImageView> croppingPicture() {
    auto view = ui::ImageView::create();
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill scales the picture until it covers the frame, so one side can spill over;
    // clipping cuts that part off.
    view->setClipsToBounds(true);
    return view;
}

void fitWidth(ui::Label& label) {
    // Read before sizeToFit, which changes the height as well as the width; the old origin and
    // height are then put back with the new width.
    const ui::Rect frame = label.frame();
    label.sizeToFit();
    label.setFrame({frame.x(), frame.y(), label.frame().width(), frame.height()});
}

float cardPictureHeight(DynamicInfoCellInfo& item, const DynamicInfoListInfo& info, float defaultHeight) {
    if (!item.hasPicture()) return 0;
    if (info.picStyle == 1) return static_cast<float>(info.picHeight);
    if (item.width == 0 || item.height == 0) {
        item.width = 320;
        item.height = defaultHeight;
    }
    // Scales the height to a width of 320: an item 160 wide and 320 high gives 2 x 320 = 640. The
    // check above keeps a zero width out of the division.
    return item.height / item.width * 320.0f;
}

}  // namespace NewsCellStyle
