/*
 * Lays out the one-column product row. The constructor sets the frames and fonts that do not
 * depend on the product; fillData then places the rest from the product's texts whenever a cell is
 * filled. Widths are measured after a text is set, and the strike line and the right-aligned
 * comment count are derived from them.
 */
#include "Classes/Products/DynamicProductListCell.h"

#include "Classes/Products/ProductLook.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/AttributedText.h"
#include "Platform/UIKit/Device.h"

DynamicProductListCell::DynamicProductListCell(const std::string& reuseIdentifier)
    : ProductCellBase(reuseIdentifier) {
    picture_->setFrame({10, 15, 90, 90});
    picture_->setContentMode(ui::ContentMode::ScaleAspectFill);
    badge_->setFrame({110, 15, 26, 15});
    title_->setFont(ui::Font::boldSystemFont(15));
    title_->setNumberOfLines(2);
    yuan_->setFrame({110, 66, 10, 15});
    price_->setFont(ui::Font::boldSystemFont(15));
    oriPrice_->setFont(ui::Font::boldSystemFont(13));
    sold_ = ProductLook::label({110, 92, 0, 0}, ui::Font::systemFont(12), ProductLook::color("b1b1b1"));
    comments_ = ProductLook::label({}, ui::Font::systemFont(12), ProductLook::color("b1b1b1"));
    contentView()->addSubview(sold_);
    contentView()->addSubview(comments_);
}

void DynamicProductListCell::fillData() {
    if (!cellInfo_) return;
    const double width = frame().width();
    layoutRowStyle(kHeight);
    ProductLook::setPicture(picture_, cellInfo_->picUrl, "def_images_186");
    // The colour must be set before layoutUIWithStatusImage, which copies the label's font and
    // colour into the attributed title.
    title_->setTextColor(titleColor());
    showBadge();
    layoutUIWithStatusImage(badgeCode() != 0);

    fillPrices();
    price_->setFrame({123, 63.5, 0, 0});
    ProductLook::fit(price_);
    oriPrice_->setFrame({180, 65, 0, 0});
    ProductLook::fit(oriPrice_);
    const ui::Rect ori = oriPrice_->frame();
    // The line overhangs the old price by 2 points on the left and 3 on the right: a label at 180,
    // 40 wide, gets a line from 178 to 223.
    strike_->setFrame({ori.x() - 2, 72, ori.width() + 5, 1});

    sold_->setText("共售出" + cellInfo_->soldCount);
    sold_->setFrame({110, 92, 0, 0});
    ProductLook::fit(sold_);
    comments_->setText(std::to_string(cellInfo_->commentCount) + "人评价");
    const double commentWidth = ProductLook::textWidth(comments_->text(), comments_->font());
    comments_->setFrame({width - 20 - commentWidth, 92, commentWidth, 13});
}

void DynamicProductListCell::layoutUIWithStatusImage(bool withBadge) {
    const double width = frame().width();
    const double oneLine = ProductLook::textWidth(cellInfo_->title, title_->font());
    // 28 is the room of the 26-point badge and is counted with or without one. In a row 320 wide
    // the title has 200 points, so a text of 172 stays on one line and one of 173 takes two.
    const bool twoLines = oneLine + 28 > width - 120;
    title_->setFrame({110, 15, width - 120, twoLines ? 38.0 : 16.0});
    title_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    badge_->setHidden(!withBadge);
    // The badge stands in front of the first line: an indent makes its room, or seven blanks on
    // systems that do not indent.
    const bool indents = ns::Value(ui::Device::current().systemVersion()).doubleValue() >= 9;
    ui::ParagraphStyle paragraph;
    if (twoLines) paragraph.lineSpacing = 8;
    if (withBadge && indents) paragraph.firstLineHeadIndent = 28;
    ui::AttributedText text(withBadge && !indents ? "       " + cellInfo_->title : cellInfo_->title,
                            title_->font(), title_->textColor());
    text.setParagraphStyle(0, text.length(), paragraph);
    title_->setAttributedText(text);
}
