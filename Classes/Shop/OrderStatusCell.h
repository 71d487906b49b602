#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// The first row of the order detail: order number, status picture, time, the member's note and,
// for a cancelled order, the reason.
class OrderStatusCell : public ui::TableViewCell {
public:
    static std::shared_ptr<OrderStatusCell> create();

    const ns::Value& dataDic() const { return dataDic_; }
    void setDataDic(ns::Value order) { dataDic_ = std::move(order); }
    void fillData();
    // The text's height in the 14-point system font at 228 points, plus 15 (15 for no text).
    static double adjustTipsLabel(const std::string& text);
    // The row's height for the order.
    static double rowHeight(const ns::Value& order);

    std::shared_ptr<ui::Label> orderNumLabel, takeOrderTimeLabel, orderTimeLabel, OrderTipsLabel,
        orderTipslabel, cancelLable, cancelCase;
    std::shared_ptr<ui::ImageView> statuImageView;
    std::shared_ptr<ui::View> line;

private:
    ns::Value dataDic_;
};
