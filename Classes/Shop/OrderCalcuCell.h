#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// The totals row of an order, 44 points high: "共%@件商品" and the order total at the right edge.
class OrderCalcuCell : public ui::TableViewCell {
public:
    static std::shared_ptr<OrderCalcuCell> create();

    const ns::Value& dataDic() const { return dataDic_; }
    void setDataDic(ns::Value order) { dataDic_ = std::move(order); }
    void fillData();

    std::shared_ptr<ui::Label> calcuLabel, yuanLabel, priceLabel;
    std::shared_ptr<ui::View> line, line2;

private:
    ns::Value dataDic_;
};
