/*
 * Measures, fills and lays out a product card in two forms, with the texts below the picture or on
 * a strip over it. cardHeight works without a cell, while fillData computes the same parts again
 * for drawing, so a change to one needs the same change in the other. fillData needs both records
 * and the cell's frame first; it places the picture and strip, and layoutWithOffSet then measures
 * the texts from them.
 */
#include "Classes/Products/ProductCardCell.h"

#include "Classes/Products/ProductLook.h"

// The text height follows titlePosition here but titleOverPicture_ in fillData, so position 1 has
// to go with the over-picture card for the two to agree.
double ProductCardCell::cardHeight(const DynamicProductListInfo& info, const DynamicProductCellInfo& product,
                                   double width) {
    const double k = info.titlePosition == 1 ? kTextHeightTwo : kTextHeightOne;
    const double lh = info.rowLineHeight;
    if (info.picStyle == 1) return static_cast<double>(info.picHeight) + k + lh;
    // Without a picture size only the text part and separator count; the test also avoids a
    // division by zero.
    if (product.width == 0 || product.height == 0) return k + lh;
    // In a list 320 wide, a 600 x 300 picture is drawn 300 wide and 150 high; with 99 for the text
    // and a separator of 10 the result is 259.
    return static_cast<double>(product.height) / product.width * (width - 20) + k + lh;
}

ProductCardCell::ProductCardCell(const std::string& reuseIdentifier, bool titleOverPicture)
    : ProductCellBase(reuseIdentifier), titleOverPicture_(titleOverPicture) {
    title_->setFont(ui::Font::systemFont(14));
    sold_ = ProductLook::label({}, ui::Font::systemFont(12), ProductLook::color("b1b1b1"));
    comments_ = ProductLook::label({}, ui::Font::systemFont(12), ProductLook::color("b1b1b1"));
    if (titleOverPicture_) {
        // strip_ exists only in this form and is null in the other. Adding the views to it moves
        // them out of contentView, where the base constructor put them, so their frames are then
        // relative to the strip.
        strip_ = ui::ImageView::create();
        picture_->addSubview(strip_);
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{badge_, title_, yuan_,
                                                                                 price_, oriPrice_, strike_})
            strip_->addSubview(view);
        yuan_->setTextColor(ui::Color::whiteColor());
        oriPrice_->setTextColor(ProductLook::color("a09d9b"));
        strike_->setBackgroundColor(ProductLook::color("a09d9b"));
    } else {
        yuan_->setFont(ui::Font::systemFont(13));
        contentView()->addSubview(sold_);
        contentView()->addSubview(comments_);
    }
}

void ProductCardCell::fillData() {
    if (!cellInfo_ || !pageInfo_) return;
    const double width = frame().width();
    const double k = titleOverPicture_ ? kTextHeightTwo : kTextHeightOne;
    double pictureHeight;
    if (pageInfo_->picStyle == 1) {
        pictureHeight = static_cast<double>(pageInfo_->picHeight);
        picture_->setContentMode(ui::ContentMode::ScaleAspectFill);
        picture_->setClipsToBounds(true);
        ProductLook::setPicture(picture_, cellInfo_->picUrl, "def_images_640");
    } else {
        // A product without a picture size is drawn at a default size, which it keeps from now on.
        if (cellInfo_->width == 0 || cellInfo_->height == 0) {
            // At a width of 320 the card with texts below gets 320 x 93, drawn 93 / 320 * 300 =
            // 87.1875 high.
            cellInfo_->width = static_cast<float>(width);
            cellInfo_->height = static_cast<float>(titleOverPicture_ ? 99 : 93);
        }
        pictureHeight = static_cast<double>(cellInfo_->height) / cellInfo_->width * (width - 20);
        picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
        picture_->setClipsToBounds(titleOverPicture_ ? false : true);
        ProductLook::setPicture(picture_, cellInfo_->picUrl, "def_images_186");
    }
    layoutRowStyle(pictureHeight + k);
    // Must come before layoutWithOffSet, which reads the picture's bottom edge.
    picture_->setFrame({10, 15, width - 20, pictureHeight});
    title_->setTextColor(titleColor());
    title_->setText(cellInfo_->title);
    showBadge();
    fillPrices();
    if (titleOverPicture_) {
        strip_->setFrame({0, pictureHeight - 60, width - 20, 60});
        // This dark look stays for a titleBgType outside 0 to 2. The image is cleared because a
        // reused cell may hold one from an earlier product.
        strip_->setBackgroundColor(ProductLook::color("282828", 0.6));
        strip_->setImage(nullptr);
        if (pageInfo_->titleBgType == 0 || pageInfo_->titleBgType == 1 || pageInfo_->titleBgType == 2)
            ProductLook::applyStyle(strip_, pageInfo_->titleBgType, pageInfo_->titleBgColor,
                                    pageInfo_->titleBgAlpha, pageInfo_->titleBgPic);
    } else {
        sold_->setText("共售出" + cellInfo_->soldCount);
        comments_->setText(std::to_string(cellInfo_->commentCount) + "人评价");
    }
    const int code = badgeCode();
    badge_->setHidden(code == 0);
    // 28 is the badge's width of 26 plus the gap of 2: without a badge the title starts at 10 + 26
    // + 2 - 28 = 10.
    layoutWithOffSet(code == 0 ? 28 : 0);
}

void ProductCardCell::layoutWithOffSet(double shift) {
    const double width = frame().width();
    if (titleOverPicture_) {
        const double stripWidth = strip_->frame().width();
        // The badge gets its frame even when hidden, as title and prices are measured from it.
        badge_->setFrame({10, 10, 26, 15});
        title_->setFrame({badge_->frame().maxX() + 2 - shift, 10, stripWidth - 48, 14});
        yuan_->setFrame({10, badge_->frame().maxY() + 10, 10, 14});
        price_->setFrame({22, badge_->frame().maxY() + 8, 65, 16});
        oriPrice_->setFrame({price_->frame().maxX() + 15, price_->frame().y(), 65, 13});
        ProductLook::fit(oriPrice_);
        // Read after fit(), so the strike line follows the price's new frame, from 1 point before
        // it to 4 points after it.
        const ui::Rect ori = oriPrice_->frame();
        strike_->setFrame({ori.x() - 1, ori.y() + 6, ori.width() + 5, 1});
        return;
    }
    // For a picture 150 high the bottom is 165, the badge ends at 190, the price at 214 and the
    // counts at 234, which leaves 15 of the card's 249.
    const double pictureBottom = picture_->frame().maxY();
    badge_->setFrame({10, pictureBottom + 10, 26, 15});
    title_->setFrame({badge_->frame().maxX() + 2 - shift, badge_->frame().y(), width - 48, 15});
    yuan_->setFrame({10, badge_->frame().maxY() + 10, 10, 13});
    price_->setFrame({22, badge_->frame().maxY() + 8, 80, 16});
    oriPrice_->setFrame({price_->frame().maxX() + 15, badge_->frame().maxY() + 8, 60, 16});
    ProductLook::fit(oriPrice_);
    sold_->setFrame({10, price_->frame().maxY() + 8, 64, 12});
    comments_->setFrame({width - 70, sold_->frame().y(), 60, 12});
    const ui::Rect ori = oriPrice_->frame();
    strike_->setFrame({ori.x() - 1, ori.y() + 8, ori.width() + 5, 1});
}
