/*
 * Lays out the order's status row, whose height varies with the member's note and, for a cancelled
 * order, the reason. create() builds the labels once, setDataDic stores an order, and fillData
 * then writes the texts and moves the labels; storing an order alone changes nothing on screen.
 * rowHeight works out the same layout without a cell, so its numbers and those in fillData have to
 * change together.
 */
#include "Classes/Shop/OrderStatusCell.h"

#include "Classes/Shop/OrderStatus.h"
#include "Classes/Shop/ShopLook.h"
#include "Platform/UIKit/Image.h"

using namespace ShopLook;

namespace {

std::string text(const ns::Value& value) {
    // Strings and numbers become text; any other kind of value, such as a missing one, becomes
    // empty and so takes the short layout for absent text.
    return value.isString()   ? std::string(value.string())
           : value.isNumber() ? value.description()
                              : std::string();
}

}  // namespace

std::shared_ptr<OrderStatusCell> OrderStatusCell::create() {
    auto cell = std::make_shared<OrderStatusCell>();
    cell->setFrame({0, 0, 320, 118});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    cell->orderNumLabel = label({15, 0, 220, 44}, ui::Font::systemFont(14), color("333333"));
    cell->statuImageView = ui::ImageView::create({245, 9, 60, 26});
    cell->takeOrderTimeLabel = label({15, 59, 63, 14}, ui::Font::systemFont(14), color("999999"));
    cell->takeOrderTimeLabel->setText("下单时间");
    cell->orderTimeLabel = label({77, 59, 228, 14}, ui::Font::systemFont(14), color("333333"));
    cell->OrderTipsLabel = label({15, 88, 63, 14}, ui::Font::systemFont(14), color("999999"));
    cell->OrderTipsLabel->setText("订单备注");
    cell->orderTipslabel = label({77, 88, 228, 15}, ui::Font::systemFont(14), color("333333"));
    cell->cancelLable = label({15, 0, 63, 14}, ui::Font::systemFont(14), color("999999"));
    cell->cancelLable->setText("取消原因");
    cell->cancelCase = label({77, 0, 228, 15}, ui::Font::systemFont(14), color("333333"));
    // Each pointer is converted to a View pointer because the elements of a braced list need one
    // common type.
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(cell->orderNumLabel), std::shared_ptr<ui::View>(cell->statuImageView),
          std::shared_ptr<ui::View>(cell->takeOrderTimeLabel),
          std::shared_ptr<ui::View>(cell->orderTimeLabel), std::shared_ptr<ui::View>(cell->OrderTipsLabel),
          std::shared_ptr<ui::View>(cell->orderTipslabel), std::shared_ptr<ui::View>(cell->cancelLable),
          std::shared_ptr<ui::View>(cell->cancelCase)})
        cell->contentView()->addSubview(view);
    return cell;
}

double OrderStatusCell::adjustTipsLabel(const std::string& text) {
    // The result is 15 just for absent text, which is why the callers test for "<= 15" to tell an
    // empty note or reason from a filled one.
    return (text.empty() ? 0 : textHeight(text, ui::Font::systemFont(14), 228)) + 15;
}

double OrderStatusCell::rowHeight(const ns::Value& order) {
    const float m = static_cast<float>(adjustTipsLabel(text(order["msg"])));
    // With a note 34 points high, m is 49 and the row 134. If the order is cancelled with a reason
    // also 34 high, r is 49 and adds 49 - 18 + 15 = 46, giving 180; an empty reason adds 30.
    float height = m <= 15 ? 118.0f : m + 85.0f;
    if (order["status"].intValue() == -1) {
        const float r = static_cast<float>(adjustTipsLabel(text(order["reason"])));
        height += (r <= 15 ? 15.0f : r - 18.0f) + 15.0f;
    }
    return height;
}

void OrderStatusCell::fillData() {
    orderNumLabel->setText("订单号:" + dataDic_["orderNumber"].description());
    const std::string picture =
        orderStatusPicture(dataDic_["status"].intValue(), dataDic_["type"].intValue());
    // The picture is cleared for a code that has none, or a cell filled a second time would go on
    // showing the previous order's status.
    statuImageView->setImage(picture.empty() ? nullptr : ui::Image::imageNamed(picture));
    // The separator is made on the first fill and kept, so filling again does not stack up more
    // lines. The ShopLook:: prefix is needed as the member line hides the function of that name.
    if (!line) {
        line = ShopLook::line({15, 44, 290, 0.5});
        contentView()->addSubview(line);
    }
    orderTimeLabel->setText(text(dataDic_["clinchTime"]));
    const std::string msg = text(dataDic_["msg"]);
    orderTipslabel->setText(msg);
    orderTipslabel->setNumberOfLines(0);
    orderTipslabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    const double m = adjustTipsLabel(msg);
    double y;
    if (m <= 15) {
        orderTipslabel->setFrame({77, 88, 228, m});
        y = m + 88;
    } else {
        // A filled note starts 9 points higher than an empty one, since its frame carries 15 spare
        // points around the text and a label centres its text vertically. y then becomes the
        // frame's bottom less 9: for m = 49, the frame ends at 128 and y is 119.
        orderTipslabel->setFrame({77, 79, 228, m});
        y = m + 70;
    }
    OrderTipsLabel->setFrame({15, 88, 63, 14});
    const std::string reason = text(dataDic_["reason"]);
    cancelCase->setText(reason);
    cancelCase->setNumberOfLines(0);
    cancelCase->setLineBreakMode(ui::LineBreakMode::WordWrap);
    const bool cancelled = dataDic_["status"].intValue() == -1;
    cancelCase->setHidden(!cancelled);
    cancelLable->setHidden(!cancelled);
    if (cancelled) {
        // Continuing with m = 49, the caption goes to y = 119 + 15 = 134, exactly the height
        // rowHeight gives before it adds the reason. A filled reason starts at 125, by the same
        // 9-point lift as the note.
        y += 15;
        cancelLable->setFrame({15, y, 63, 14});
        const double r = adjustTipsLabel(reason);
        cancelCase->setFrame({77, r <= 15 ? y : y - 9, 228, r});
    }
}
