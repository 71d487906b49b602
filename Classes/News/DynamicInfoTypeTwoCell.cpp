/*
 * Fills and lays out a list card whose picture carries a dark text banner along its lower edge.
 * The constructor adds the picture, then the banner, and has configUI put the shared labels and
 * icons on the banner, so their frames are banner coordinates. fillData needs both the item and
 * the page info; it styles the banner, places it from the picture height and then calls
 * layoutUIWithOffset.
 */
#include "Classes/News/DynamicInfoTypeTwoCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Classes/StaticItemView/ComponentStyle.h"

namespace {
const ui::Color kBannerColour = ui::Color::rgba(0, 0, 0, 0.8);
}

std::shared_ptr<DynamicInfoTypeTwoCell> DynamicInfoTypeTwoCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<DynamicInfoTypeTwoCell>(reuseIdentifier);
}

DynamicInfoTypeTwoCell::DynamicInfoTypeTwoCell(const std::string& reuseIdentifier)
    : DynamicInfoCardCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    picture_ = ui::ImageView::create();
    picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(picture_);
    banner_ = ui::ImageView::create();
    banner_->setBackgroundColor(kBannerColour);
    contentView()->addSubview(banner_);
    configUI(banner_);
    rowLine_ = ui::ImageView::create();
    contentView()->addSubview(rowLine_);
}

void DynamicInfoTypeTwoCell::fillData() {
    if (!cellInfo_ || !pageInfo_) return;
    const auto& info = *pageInfo_;
    fillCommon(120, ui::Color::whiteColor());
    banner_->setBackgroundColor(kBannerColour);
    banner_->setImage(nullptr);
    // The two resets above clear what an earlier fill left, so a titleBgType outside 0 to 2 shows
    // the plain dark banner.
    if (info.titleBgType == 0 || info.titleBgType == 1 || info.titleBgType == 2)
        ComponentStyle::apply(*banner_, static_cast<int>(info.titleBgType), info.titleBgColor,
                              info.titleBgPic, info.titleBgAlpha);
    NewsCellStyle::applyRowLine(*rowLine_, info);
    // Without a picture the banner is the whole 50-point row rather than a strip above it.
    const double p = cellInfo_->hasPicture() ? pictureHeight_ : 50;
    // With a pictureHeight_ of 160 the banner covers 110 to 160 and the row line starts at 160.
    banner_->setFrame({0, p - 50, 320, 50});
    rowLine_->setFrame({0, p, bounds().width(), info.rowLineHeight});
    layoutUIWithOffset(0);
    finishFill();
}

void DynamicInfoTypeTwoCell::layoutUIWithOffset(double o) {
    // The shortfall against a 320-point row: at 300 wide d is 20, so the title is 280 wide and the
    // time ends at 290. Wider rows give 0.
    const double d = std::max(0.0, 320 - bounds().width());
    badge_->setFrame({10, 10, 24, 13});
    titleLabel_->setFrame({39 - o, 10, 300 - d, 16});
    commentIcon_->setFrame({10, 33, 13, 13});
    commentCount_->setFrame({25, 35, 18, 10});
    viewIcon_->setFrame({53, 34, 13, 13});
    viewCount_->setFrame({68, 34.5, 13, 10});
    NewsCellStyle::fitWidth(*viewCount_);
    const double t = timeLabel_->frame().width();
    timeLabel_->setFrame({310 - t - d, 34.5, t, 10});
}
