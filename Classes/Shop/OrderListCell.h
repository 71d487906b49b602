#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// One line of an order, 80 points high: picture, title, price and "%d x" quantity; the no-product
// mark shows on a line the platform could not order.
class OrderListCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "cellID";
    OrderListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}
    // The cell as its layout makes it.
    static std::shared_ptr<OrderListCell> create();

    const ns::Value& dataDic() const { return dataDic_; }
    void setDataDic(ns::Value line) { dataDic_ = std::move(line); }
    void fillData();

    std::shared_ptr<ui::ImageView> picImageView;
    std::shared_ptr<ui::Label> titleLabel, priceLabel, numLabel;
    std::shared_ptr<ui::View> line, noProduct;

private:
    ns::Value dataDic_;
};
