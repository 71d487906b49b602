/*
 * Shows one news item as a card of fixed width in a water-flow column. The static height function
 * is asked for the card's size apart from any cell, while fillViewWithObject sets the real frames,
 * so both must follow the same picture rule. setPageInfo has to come before the fill, which takes
 * the picture style and colours from it.
 */
#include "Classes/News/DynamicInfoWaterFlowCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

using namespace NewsCellStyle;

std::shared_ptr<DynamicInfoWaterFlowCell> DynamicInfoWaterFlowCell::create() {
    return std::make_shared<DynamicInfoWaterFlowCell>();
}

DynamicInfoWaterFlowCell::DynamicInfoWaterFlowCell() : ui::View(ui::Rect{}) {
    picture_ = ui::ImageView::create();
    layer().cornerRadius = 1.5;
    setClipsToBounds(true);
    setBackgroundColor(textColour("ffffff", ""));
    titleLabel_ = ui::Label::create();
    titleLabel_->setBackgroundColor(ui::Color::clear());
    titleLabel_->setFont(ui::Font::systemFont(14));
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    badge_ = ui::ImageView::create();
    commentIcon_ = ui::ImageView::create(ui::Image::imageNamed("i_com"));
    viewIcon_ = ui::ImageView::create(ui::Image::imageNamed("i_eye"));
    commentCount_ = countLabel("c1c1c1");
    viewCount_ = countLabel("c1c1c1");
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             picture_, titleLabel_, badge_, commentIcon_, viewIcon_, commentCount_, viewCount_})
        addSubview(view);
}

// Without a usable picture the card is 72 high; with picStyle 1 and a picHeight of 90 it is 162.
float DynamicInfoWaterFlowCell::heightForViewWithObject(const DynamicInfoCellInfo& item, float,
                                                        const DynamicInfoListInfo& info) {
    float a = 0;
    if (item.height != 0 && item.width != 0 && item.hasPicture()) {
        if (info.picStyle == 0) a = item.height / item.width * kColumnWidth;
        if (info.picStyle == 1) a = static_cast<float>(info.picHeight);
    }
    // The 72 points are the text block under the picture: the badge starts 49 below it, is 13 high
    // and leaves a margin of 10.
    return a + 72;
}

void DynamicInfoWaterFlowCell::fillViewWithObject(const DynamicInfoCellInfo& item) {
    const int64_t picStyle = pageInfo_ ? pageInfo_->picStyle : 0;
    // The test matches the one in heightForViewWithObject and also keeps a zero width out of the
    // division.
    if (item.height != 0 && item.width != 0 && item.hasPicture()) {
        if (picStyle == 0) {
            picture_->setContentMode(ui::ContentMode::ScaleToFill);
            picture_->setFrame({0, 0, kColumnWidth, item.height / item.width * kColumnWidth});
        } else if (picStyle == 1) {
            picture_->setContentMode(ui::ContentMode::ScaleAspectFill);
            // Aspect fill can draw past the frame, so the surplus is cut off before it covers the
            // title.
            picture_->setClipsToBounds(true);
            picture_->setFrame({0, 0, kColumnWidth, static_cast<double>(pageInfo_->picHeight)});
        }
    } else {
        picture_->setFrame({0, 0, kColumnWidth, 0});
    }
    loadPicture(picture_, item.picUrl, "def_images_100");
    const double bottom = picture_->frame().maxY();

    titleLabel_->setText(item.title);
    const ui::Size size = titleLabel_->sizeThatFits({125, 32});
    titleLabel_->setTextColor(textColour(pageInfo_ ? pageInfo_->text1Color : "", "282828"));
    // The title starts 10 below the picture and is at most 32 high, so it ends at 42, clear of the
    // badge at 49.
    titleLabel_->setFrame({10, bottom + 10, std::min(125.0, size.width), std::min(32.0, size.height)});
    badge_->setFrame({10, bottom + 49, 26, 13});
    commentCount_->setText(item.commentCount);
    viewCount_->setText(item.browseCount);
    // The badge frame must be set by now, because layoutWithOffSet takes its row position from it.
    layoutWithOffSet(0);
    if (pageInfo_) {
        if (pageInfo_->rowBgType == 0) setBackgroundColor(ui::Color::clear());
        if (pageInfo_->rowBgType == 1)
            setBackgroundColor(PublicMethod::getColor(pageInfo_->rowBgColor, pageInfo_->rowBgAlpha / 100));
    }
    // With no badge the counts move left into its place: the comment icon goes from x 46 to 12. An
    // unknown status keeps the first layout.
    if (showBadge(*badge_, item.status, "") == Badge::None) layoutWithOffSet(34);
}

void DynamicInfoWaterFlowCell::layoutWithOffSet(double o) {
    const double y = badge_->frame().y();
    commentIcon_->setFrame({46 - o, y, 13, 13});
    commentCount_->setFrame({61 - o, y, 20, 13});
    viewIcon_->setFrame({84 - o, y, 13, 13});
    viewCount_->setFrame({99 - o, y, 20, 13});
}
