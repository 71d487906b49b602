/*
 * Shows one order as a table cell: number and status picture on top, product pictures or a title
 * in the middle, item count and total price below. create builds the subviews once, and configUI
 * fills and places them from dataSource_, which must therefore be set first. configUI can run
 * again on the same cell for another order, so it overwrites the earlier texts and removes the
 * earlier extra pictures.
 */
#include "Classes/Shop/MyOrderListCell.h"

#include "Classes/Shop/OrderStatus.h"
#include "Classes/Shop/ShopLook.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Screen.h"

using namespace ShopLook;

std::shared_ptr<MyOrderListCell> MyOrderListCell::create() {
    auto cell = std::make_shared<MyOrderListCell>();
    // The height of 168 splits into bands at the divider lines: 0 to 44, 44 to 124 and 124 to 168.
    cell->setFrame({0, 0, 320, 168});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    cell->pIDLabel = label({15, 0, 220, 44}, ui::Font::systemFont(14), color("3d3d3d"));
    cell->statuImageView = ui::ImageView::create({245, 9, 60, 26});
    cell->productImageView = ui::ImageView::create({15, 59, 50, 50});
    cell->contentLabel = label({80, 59, 225, 12}, ui::Font::systemFont(12), color("999999"));
    cell->saleCountLabel = label({15, 124, 150, 44}, ui::Font::systemFont(12), color("666666"));
    // This label and the price label start with empty frames, because their places depend on the
    // width of the price, which configUI measures.
    cell->yuanLabel = label({0, 0, 0, 0}, ui::Font::systemFont(13), color("666666"));
    cell->yuanLabel->setText("￥");
    cell->priceLabel = label({0, 0, 0, 0}, ui::Font::boldSystemFont(15), color("f53218"));
    cell->line1 = line({0, 0, 320, 0.5});
    cell->line2 = line({0, 168, 320, 0.5});
    cell->line3 = line({15, 44, 290, 0.5});
    cell->line4 = line({15, 124, 290, 0.5});
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(cell->pIDLabel), std::shared_ptr<ui::View>(cell->statuImageView),
          std::shared_ptr<ui::View>(cell->productImageView), std::shared_ptr<ui::View>(cell->contentLabel),
          std::shared_ptr<ui::View>(cell->saleCountLabel), std::shared_ptr<ui::View>(cell->yuanLabel),
          std::shared_ptr<ui::View>(cell->priceLabel), cell->line1, cell->line2, cell->line3, cell->line4})
        cell->contentView()->addSubview(view);
    return cell;
}

void MyOrderListCell::configStatuImageView() {
    const std::string picture =
        orderStatusPicture(dataSource_["status"].intValue(), dataSource_["type"].intValue());
    // Setting a null image clears the status picture of the order shown before.
    statuImageView->setImage(picture.empty() ? nullptr : ui::Image::imageNamed(picture));
}

void MyOrderListCell::configUI() {
    const double screenWidth = ui::Screen::main().bounds().width();
    const ns::Value& lines = dataSource_["orderItem"];
    const size_t count = lines.isArray() ? lines.array().size() : 0;
    // An order without lines leaves a default value here, so the title below becomes empty text.
    const ns::Value first = count > 0 ? lines[size_t{0}] : ns::Value();
    pIDLabel->setText("订单号: " + dataSource_["orderNumber"].description());
    pIDLabel->setTextColor(color("333333"));
    configStatuImageView();
    contentLabel->setText(first["title"].isString() ? std::string(first["title"].string()) : "");
    // The 95 is the 80 points left of the title plus a 15 point right margin. On a 320 point
    // screen that leaves 225: a title measuring 230 gets two lines and a height of 24, one
    // measuring 200 gets one line and 12.
    const bool wide = textWidth(contentLabel->text(), contentLabel->font()) > screenWidth - 95;
    contentLabel->setNumberOfLines(wide ? 2 : 1);
    contentLabel->setFrame({80, 59, screenWidth - 95, wide ? 24.0 : 12.0});
    saleCountLabel->setText("共" + dataSource_["totalNumber"].description() + "件商品");
    saleCountLabel->setTextColor(color("999999"));
    priceLabel->setText(dataSource_["totalPrice"].description());
    priceLabel->sizeToFit();
    const ui::Size price = priceLabel->frame().size;
    // The price ends 15 points from the right edge, centred on y 146, the middle of the bottom
    // band. On a 320 point screen a price of 60 by 18 lands at x 245, y 137.
    priceLabel->setFrame({screenWidth - 15 - price.width, 146 - price.height / 2, price.width, price.height});
    yuanLabel->sizeToFit();
    const ui::Size yuan = yuanLabel->frame().size;
    // Placed from the price's left edge, so the price frame must be set first. Its centre is 2
    // points lower, at 148.
    yuanLabel->setFrame(
        {priceLabel->frame().minX() - yuan.width, 148 - yuan.height / 2, yuan.width, yuan.height});
    setProductPicture(productImageView, first["picPath"].description());
    // Clears the extra pictures of the previous order. The search stops at the first tag not
    // found, so the tags must run on from 100001 without a gap.
    for (int tag = 100001; auto thumb = contentView()->viewWithTag(tag); ++tag) thumb->removeFromSuperview();
    // With several lines the extra pictures take the title's place, so the title is hidden.
    contentLabel->setHidden(count > 1);
    for (size_t i = 1; i < count; ++i) {
        // The pictures continue from the right edge of the first one, at 15 + 50 = 65: the second
        // line's goes to x 65, the third's to x 115.
        auto thumb = ui::ImageView::create({65 + 50.0 * static_cast<double>(i - 1), 59, 50, 50});
        // Index 1 gives tag 100001, where the clearing loop above starts; change both together.
        thumb->setTag(100000 + static_cast<int>(i));
        setProductPicture(thumb, lines[i]["picPath"].description());
        contentView()->addSubview(thumb);
    }
}
