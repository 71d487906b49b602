/*
 * Lays out a card with its picture on top and the texts in a strip below. The constructor stacks
 * the views, and fillData does the rest for each item: fillCommon settles the picture height,
 * every y position is derived from it, and finishFill closes up the title if there is no badge.
 * Without an item or a list configuration fillData leaves the cell as it was.
 */
#include "Classes/News/DynamicInfoCardTyoOneCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Classes/StaticItemView/ComponentStyle.h"

std::shared_ptr<DynamicInfoCardTyoOneCell> DynamicInfoCardTyoOneCell::create(
    const std::string& reuseIdentifier) {
    return std::make_shared<DynamicInfoCardTyoOneCell>(reuseIdentifier);
}

DynamicInfoCardTyoOneCell::DynamicInfoCardTyoOneCell(const std::string& reuseIdentifier)
    : DynamicInfoCardCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    // The picture and title area are added before configUI so that the labels and icons lie above
    // them.
    picture_ = ui::ImageView::create();
    picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(picture_);
    titleArea_ = ui::ImageView::create();
    contentView()->addSubview(titleArea_);
    configUI(contentView());
    rowLine_ = ui::ImageView::create();
    contentView()->addSubview(rowLine_);
    contentView()->bringSubviewToFront(badge_);
}

void DynamicInfoCardTyoOneCell::fillData() {
    if (!cellInfo_ || !pageInfo_) return;
    const auto& info = *pageInfo_;
    NewsCellStyle::applyRowLine(*rowLine_, info);
    fillCommon(64, NewsCellStyle::textColour("282828", ""));
    const double w = bounds().width();
    // Must follow fillCommon, which can write a default size into the item. An uncropped picture
    // of 640 x 320 in a cell 320 wide puts the line at 320 / 640 * 320 + 64 = 224.
    const double lineY = cellInfo_->hasPicture() && info.picStyle != 1
                             ? cellInfo_->height / cellInfo_->width * w + 64
                             : pictureHeight_ + 64;
    rowLine_->setFrame({0, lineY, w, info.rowLineHeight});
    layoutUIWithOffset(0);
    titleArea_->setFrame({0, pictureHeight_, 320, 64});
    if (info.titleBgType != 0)
        // The card's title area takes the row background, its alpha a percentage as everywhere.
        ComponentStyle::apply(*titleArea_, info.rowBgType, info.rowBgColor, info.rowBgPic, info.rowBgAlpha);
    else
        titleArea_->setBackgroundColor(ui::Color::clear());
    finishFill();
}

void DynamicInfoCardTyoOneCell::layoutUIWithOffset(double o) {
    // d is how far the cell falls short of 320 points. At a width of 300 it is 20, so a time label
    // 50 wide starts at 310 - 50 - 20 = 240 and ends 10 points before the edge.
    const double p = pictureHeight_, d = std::max(0.0, 320 - bounds().width());
    badge_->setFrame({10, p + 10, 24, 13});
    titleLabel_->setFrame({39 - o, p + 10, 300 - d, 16});
    commentIcon_->setFrame({10, p + 36, 13, 13});
    commentCount_->setFrame({25, p + 38, 18, 10});
    viewIcon_->setFrame({53, p + 36.5, 13, 13});
    viewCount_->setFrame({68, p + 37, 13, 10});
    NewsCellStyle::fitWidth(*viewCount_);
    const double t = timeLabel_->frame().width();
    timeLabel_->setFrame({310 - t - d, p + 37, t, 10});
}
