/*
 * Builds and fills the cell for one item of an order. The create step lays out the subviews once,
 * and fillData writes the stored item into them. Since the order screen reuses these cells,
 * setDataDic and fillData must both run each time a cell is handed out, or it would show the item
 * of an earlier row.
 */
#include "Classes/Shop/OrderListCell.h"

#include "Classes/Shop/ShopLook.h"

using namespace ShopLook;

std::shared_ptr<OrderListCell> OrderListCell::create() {
    auto cell = std::make_shared<OrderListCell>();
    cell->setFrame({0, 0, 320, 80});
    cell->setBackgroundColor(ui::Color::whiteColor());
    const auto& content = cell->contentView();
    content->setBackgroundColor(ui::Color::whiteColor());
    cell->picImageView = ui::ImageView::create({15, 10, 60, 60});
    cell->titleLabel = label({85, 10, 220, 34}, ui::Font::systemFont(13), color("333333"));
    cell->titleLabel->setNumberOfLines(2);
    cell->priceLabel = label({85, 50, 140, 20}, ui::Font::boldSystemFont(13), color("f53218"));
    cell->numLabel =
        label({225, 50, 80, 20}, ui::Font::systemFont(13), color("666666"), ui::TextAlignment::Right);
    // Qualified because the cell's field named line hides the function here.
    cell->line = ShopLook::line({15, 0, 290, 0.5});
    auto mark = label({15, 10, 60, 60}, ui::Font::boldSystemFont(12), ui::Color::whiteColor(),
                      ui::TextAlignment::Center);
    // This mark has the same frame as the picture and is added after it, so when visible it dims
    // the picture through its 60 percent black ground. It starts hidden.
    mark->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.6));
    mark->setText("库存不足");
    mark->setHidden(true);
    cell->noProduct = mark;
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(cell->picImageView), std::shared_ptr<ui::View>(cell->titleLabel),
          std::shared_ptr<ui::View>(cell->priceLabel), std::shared_ptr<ui::View>(cell->numLabel), cell->line,
          cell->noProduct})
        content->addSubview(view);
    return cell;
}

// Sets the picture and every text again on each call, so nothing from a reused cell's earlier item
// remains in them. A quantity of 2 is shown as "2 x".
void OrderListCell::fillData() {
    setProductPicture(picImageView, dataDic_["picPath"].description());
    titleLabel->setText(dataDic_["title"].description());
    priceLabel->setText(dataDic_["price"].description());
    priceLabel->setTextColor(color("f53218"));
    numLabel->setText(std::to_string(dataDic_["number"].intValue()) + " x");
}
