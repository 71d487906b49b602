/*
 * Shows one news item in a row whose texts move according to where the picture sits. fillData sets
 * colours and texts, picks a Layout from the item and the configured picture position, and hands
 * it to layout(), which does all the placing. The chosen Layout is kept in layout_ so that the row
 * can be laid out again once it is known whether a badge is shown. Set the item, the configuration
 * and the row before calling fillData.
 */
#include "Classes/News/DynamicInfoCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/UIKit/Image.h"

using namespace NewsCellStyle;

// The constructor makes no views, and fillData uses them unchecked, so a cell has to come from
// here.
std::shared_ptr<DynamicInfoCell> DynamicInfoCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<DynamicInfoCell>(reuseIdentifier);
    cell->configUI();
    return cell;
}

DynamicInfoCell::DynamicInfoCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

void DynamicInfoCell::configUI() {
    setBackgroundColor(ui::Color::clear());
    background_ = ui::ImageView::create();
    leftPic_ = croppingPicture();
    rightPic_ = croppingPicture();
    leftPic_->setFrame({10, 15, 80, 60});
    leftPic_->setHidden(true);
    rightPic_->setHidden(true);
    titleLabel_ = countLabel("282828", 16);
    noteLabel_ = countLabel("898989", 12);
    commentCount_ = countLabel("898989");
    viewCount_ = countLabel("898989");
    timeLabel_ = countLabel("898989");
    commentIcon_ = ui::ImageView::create(ui::Image::imageNamed("i_com"));
    viewIcon_ = ui::ImageView::create(ui::Image::imageNamed("i_eye"));
    badge_ = ui::ImageView::create();
    rowLine_ = ui::ImageView::create();
    // The background goes in first, which keeps it behind everything else.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             background_, leftPic_, rightPic_, titleLabel_, noteLabel_, commentIcon_, commentCount_,
             viewIcon_, viewCount_, timeLabel_, badge_, rowLine_})
        contentView()->addSubview(view);
}

void DynamicInfoCell::fillData() {
    // cellInfo_ is a bare pointer: unless the record came through setOwnCellInfo, its owner must
    // keep it alive while the cell uses it.
    if (!cellInfo_) return;
    DynamicInfoCellInfo& item = *cellInfo_;
    const double w = bounds().width();
    background_->setFrame({0, 0, w, 90});
    if (pageInfo_) {
        const auto& info = *pageInfo_;
        ComponentStyle::apply(*background_, info.rowBgType, info.rowBgColor, info.rowBgPic, info.rowBgAlpha);
        rowLine_->setFrame({0, 90, w, info.rowLineHeight});
        applyRowLine(*rowLine_, info);
        titleLabel_->setTextColor(textColour(info.text1Color, "282828"));
        noteLabel_->setTextColor(textColour(info.text2Color, "898989"));
    } else {
        background_->setBackgroundColor(ui::Color::clear());
        rowLine_->setFrame({0, 90, w, 1});
        rowLine_->setBackgroundColor(ui::Color::white(0.667, 0.4));
        titleLabel_->setTextColor(ui::Color::blackColor());
        noteLabel_->setTextColor(ui::Color::blackColor());
    }
    // A missing key arrives as the text "(null)". The tidied values are written into the item
    // itself, so other users of the record see them too; browseCount further down is replaced only
    // in the label.
    if (item.commentCount == "(null)" || item.commentCount.empty()) item.commentCount = "0";
    if (item.collectCount == "(null)" || item.collectCount.empty()) item.collectCount = "0";
    if (item.createTime == "(null)") item.createTime.clear();
    titleLabel_->setText(item.title);
    noteLabel_->setText(item.note);
    commentCount_->setText(item.commentCount);
    viewCount_->setText(item.browseCount == "(null)" ? "0" : item.browseCount);
    timeLabel_->setText(item.createTime);

    Layout chosen = Layout::Unset;
    if (!item.hasPicture()) {
        chosen = Layout::None;
    } else {
        // Without a configuration the picture goes left. Position 2 alternates by row: row 0 left,
        // row 1 right, row 2 left. Any other value leaves Unset, for which layout() moves nothing.
        const int64_t position = pageInfo_ ? pageInfo_->picPosition : 0;
        if (position == 0) chosen = Layout::Left;
        if (position == 1) chosen = Layout::Right;
        if (position == 2) chosen = row_ % 2 ? Layout::Right : Layout::Left;
    }
    layout(chosen, 0);
    // The first pass leaves room for the badge. Without one the icons and counts move 34 to the
    // left, so the comment icon lands where the badge would start: 44 - 34 = 10, or 44 + 90 - 34 =
    // 100 beside a left picture.
    if (showBadge(*badge_, item.status, "") == Badge::None) layout(layout_, 34);
}

// This and the two methods below force a layout regardless of the item; a later fillData chooses
// again.
void DynamicInfoCell::noImageWithOffset(double offset) {
    layout(Layout::None, offset);
}
void DynamicInfoCell::imageOnLeftWithOffset(double offset) {
    layout(Layout::Left, offset);
}
void DynamicInfoCell::imageOnRightWithOffset(double offset) {
    layout(Layout::Right, offset);
}

void DynamicInfoCell::layout(Layout layout, double o) {
    layout_ = layout;
    if (layout == Layout::Unset) return;
    const double w = bounds().width();
    // Shortfall against a 320-point row, taken off the text beside a picture. At a width of 300
    // the text is 210 - 20 = 190 wide; with a right picture it ends at 200, 10 points before the
    // picture at 300 - 90 = 210.
    const double d = 320 - w > 0 ? 320 - w : 0;
    leftPic_->setHidden(layout != Layout::Left);
    rightPic_->setHidden(layout != Layout::Right);
    if (layout != Layout::None && cellInfo_) {
        auto shown = layout == Layout::Left ? leftPic_ : rightPic_;
        shown->setFrame(layout == Layout::Left ? ui::Rect{10, 15, 80, 60} : ui::Rect{w - 90, 15, 80, 60});
        loadPicture(shown, cellInfo_->picUrl, "def_images_186");
    }
    const double x = layout == Layout::Left ? 100 : 10;
    const double textWidth = layout == Layout::None ? 300 : 210 - d;
    const double shift = layout == Layout::Left ? 90 : 0;
    titleLabel_->setFrame({x, 15, textWidth, 16});
    noteLabel_->setFrame({x, 41, textWidth, 12});
    badge_->setFrame({x, 62, 24, 13});
    commentIcon_->setFrame({44 + shift - o, 62, 13, 13});
    commentCount_->setFrame({59 + shift - o, 62, 13, 13});
    viewIcon_->setFrame({82 + shift - o, 62, 13, 13});
    viewCount_->setFrame({97 + shift - o, layout == Layout::None ? 62 : 62.5, 13, 13});
    fitWidth(*viewCount_);
    // The label is fitted to its text first, because its left edge is worked out from that width.
    timeLabel_->sizeToFit();
    const double t = timeLabel_->frame().width();
    timeLabel_->setFrame({w - t - 10, 62, t, 13});
}
