/*
 * Builds the views shared by the product cells and fills the parts that do not depend on a cell's
 * layout. The derived fillData calls these helpers after the records and the cell's frame are set.
 * Since cells are reused, the helpers set both states of a view, shown or hidden, and do not rely
 * on what it held before.
 */
#include "Classes/Products/ProductCellBase.h"

#include "Classes/Products/ProductLook.h"

ProductCellBase::ProductCellBase(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    background_ = ui::ImageView::create();
    separator_ = ui::ImageView::create();
    picture_ = ui::ImageView::create();
    picture_->setClipsToBounds(true);
    badge_ = ui::ImageView::create();
    title_ = ProductLook::label({}, ui::Font::systemFont(14), ui::Color::blackColor());
    yuan_ = ProductLook::label({}, ui::Font::systemFont(14), ProductLook::color("282828"));
    yuan_->setText("￥");
    price_ = ProductLook::label({}, ui::Font::systemFont(16), ProductLook::color("ff1010"));
    oriPrice_ = ProductLook::label({}, ui::Font::systemFont(13), ProductLook::color("b1b1b1"));
    strike_ = ProductLook::line({}, ProductLook::color("b1b1b1"));
    // The order is back to front: the background lies under everything and the strike line over
    // the old price.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             background_, separator_, picture_, badge_, title_, yuan_, price_, oriPrice_, strike_})
        contentView()->addSubview(view);
}

double ProductCellBase::rowLineHeight() const {
    return pageInfo_ ? pageInfo_->rowLineHeight : 0;
}

void ProductCellBase::layoutRowStyle(double height) {
    const double width = frame().width();
    background_->setFrame({0, 0, width, height});
    // The separator begins where the background ends, so the cell needs height plus
    // rowLineHeight(): 249 and 10 make 259.
    separator_->setFrame({0, height, width, rowLineHeight()});
    if (pageInfo_) {
        ProductLook::applyStyle(background_, pageInfo_->rowBgType, pageInfo_->rowBgColor,
                                pageInfo_->rowBgAlpha, pageInfo_->rowBgPic);
        ProductLook::applyStyle(separator_, pageInfo_->rowLineBgType, pageInfo_->rowLineColor,
                                pageInfo_->rowLineBgAlpha, pageInfo_->rowLineBgPic);
    } else {
        // Styled here as well, because a reused cell may still carry another component's look.
        ProductLook::applyStyle(background_, 0, {}, 0, {});
        ProductLook::applyStyle(separator_, 0, {}, 0, {});
    }
}

ui::Color ProductCellBase::titleColor() const {
    if (!pageInfo_) return ui::Color::blackColor();
    return ProductLook::color(pageInfo_->text1Color.empty() ? "282828" : pageInfo_->text1Color);
}

// A missing record counts as code 0, which the card cells take as no badge.
int ProductCellBase::badgeCode() const {
    return cellInfo_ ? ns::textIntValue(cellInfo_->status) : 0;
}

void ProductCellBase::showBadge() {
    badge_->setImage(ProductLook::badgePicture(badgeCode()));
}

// Reads cellInfo_ without a null check, so callers test it first, as ProductCardCell::fillData
// does.
void ProductCellBase::fillPrices() {
    price_->setText(cellInfo_->price);
    oriPrice_->setText("￥" + cellInfo_->oriPrice);
    // The flag comes as text; "1" shows the old price and its strike line together, other values
    // hide both.
    const bool rebate = ns::textIntValue(cellInfo_->isRebate) == 1;
    oriPrice_->setHidden(!rebate);
    strike_->setHidden(!rebate);
}
