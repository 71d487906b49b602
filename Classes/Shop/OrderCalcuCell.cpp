/*
 * Builds and fills the totals row of an order: a piece count at the left and the order total at
 * the right. The create step makes the labels and lines once, and fillData then writes the values
 * and moves the two right-hand labels. The order has to be stored with setDataDic before fillData
 * runs, because fillData reads only that stored value.
 */
#include "Classes/Shop/OrderCalcuCell.h"

#include "Classes/Shop/ShopLook.h"

using namespace ShopLook;

std::shared_ptr<OrderCalcuCell> OrderCalcuCell::create() {
    auto cell = std::make_shared<OrderCalcuCell>();
    cell->setFrame({0, 0, 320, 44});
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    cell->calcuLabel = label({15, 0, 150, 44}, ui::Font::systemFont(13), color("333333"));
    cell->yuanLabel =
        label({0, 0, 30, 20}, ui::Font::systemFont(13), color("333333"), ui::TextAlignment::Right);
    cell->yuanLabel->setText("合计：￥");
    fit(cell->yuanLabel);
    cell->priceLabel = label({0, 0, 0, 20}, ui::Font::boldSystemFont(15), color("f53218"));
    // The namespace is spelled out because the cell's own field named line hides the function of
    // that name here.
    cell->line = ShopLook::line({0, 44, 320, 0.5});
    cell->line2 = ShopLook::line({15, 0, 290, 0.5});
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(cell->calcuLabel), std::shared_ptr<ui::View>(cell->yuanLabel),
          std::shared_ptr<ui::View>(cell->priceLabel), cell->line, cell->line2})
        cell->contentView()->addSubview(view);
    return cell;
}

void OrderCalcuCell::fillData() {
    calcuLabel->setText("共" + dataDic_["totalNumber"].description() + "件商品");
    priceLabel->setText(dataDic_["totalPrice"].description());
    priceLabel->setTextColor(color("f53218"));
    priceLabel->sizeToFit();
    const ui::Size price = priceLabel->frame().size;
    // The price is measured first and placed 15 points from the right edge, and the caption is set
    // against its left side. A price 50 wide starts at 320 - 50 - 15 = 255, so a caption 60 wide
    // starts at 195.
    priceLabel->setFrame({320 - price.width - 15, 22 - price.height / 2, price.width, price.height});
    const ui::Size yuan = yuanLabel->frame().size;
    yuanLabel->setFrame(
        {priceLabel->frame().minX() - yuan.width, 22 - yuan.height / 2, yuan.width, yuan.height});
}
