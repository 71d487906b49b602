/*
 * Creates and fills the views that card cells have in common, leaving their placement to the
 * subclass. configUI adds them once, on top of whatever the container already holds. On a fill the
 * subclass runs fillCommon, then its own layoutUIWithOffset, then finishFill, which may lay the
 * views out again. The layout depends on pictureHeight_ and the fitted width of timeLabel_, so
 * fillCommon has to come first.
 */
#include "Classes/News/DynamicInfoCardCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Platform/UIKit/Image.h"

using namespace NewsCellStyle;

void DynamicInfoCardCell::configUI(const std::shared_ptr<ui::View>& container) {
    titleLabel_ = countLabel("282828", 16);
    commentIcon_ = ui::ImageView::create(ui::Image::imageNamed("i_com"));
    viewIcon_ = ui::ImageView::create(ui::Image::imageNamed("i_eye"));
    commentCount_ = countLabel("c1c1c1");
    viewCount_ = countLabel("c1c1c1");
    timeLabel_ = countLabel("c1c1c1");
    badge_ = ui::ImageView::create();
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             titleLabel_, commentIcon_, viewIcon_, commentCount_, viewCount_, timeLabel_, badge_})
        container->addSubview(view);
}

void DynamicInfoCardCell::fillCommon(float defaultHeight, const ui::Color& defaultTitle) {
    // Neither pointer is checked here; the caller must have made sure that both are set.
    DynamicInfoCellInfo& item = *cellInfo_;
    const auto& info = *pageInfo_;
    titleLabel_->setText(item.title);
    titleLabel_->setTextColor(info.text1Color.empty() ? defaultTitle : textColour(info.text1Color, ""));
    commentCount_->setText(item.commentCount);
    viewCount_->setText(item.browseCount);
    timeLabel_->setText(item.createTime);
    timeLabel_->sizeToFit();
    pictureHeight_ = cardPictureHeight(item, info, defaultHeight);
    if (item.hasPicture()) {
        const bool cropped = info.picStyle == 1;
        picture_->setContentMode(cropped ? ui::ContentMode::ScaleAspectFill
                                         : ui::ContentMode::ScaleAspectFit);
        // An aspect-fill picture spills over its frame unless it is clipped; an aspect-fit one
        // stays inside.
        picture_->setClipsToBounds(cropped);
        picture_->setFrame({0, 0, 320, pictureHeight_});
        loadPicture(picture_, item.picUrl, cropped ? "def_images_640" : "def_images_186");
    } else {
        // A reused cell would otherwise keep the picture of its previous item.
        picture_->setImage(nullptr);
        picture_->setFrame({0, 0, 0, 0});
    }
}

void DynamicInfoCardCell::finishFill() {
    // Without a badge the title moves left into the free space: in DynamicInfoCardTyoOneCell from
    // x 39 to 39 - 32 = 7.
    if (showBadge(*badge_, cellInfo_->status, "_l") == Badge::None) layoutUIWithOffset(32);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
}
