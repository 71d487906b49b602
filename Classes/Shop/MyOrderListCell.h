#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// An order in the order list, 168 points high: number and status picture, the first line's picture
// and title (or the pictures of the further lines), pieces and total.
class MyOrderListCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "reuseIdentifier";
    MyOrderListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}
    static std::shared_ptr<MyOrderListCell> create();

    const ns::Value& dataSource() const { return dataSource_; }
    void setDataSource(ns::Value order) { dataSource_ = std::move(order); }
    void configUI();
    void configStatuImageView();

    std::shared_ptr<ui::Label> pIDLabel, contentLabel, saleCountLabel, yuanLabel, priceLabel;
    std::shared_ptr<ui::ImageView> statuImageView, productImageView;
    std::shared_ptr<ui::View> line1, line2, line3, line4;

private:
    ns::Value dataSource_;
};
