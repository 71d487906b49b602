#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// One order of an order list: a card with the order number and a status picture in its header,
// the receiver, the time the order was placed, the total price and the way of payment.
class PreviewGroupCMSCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ExampleCell";
    static constexpr double kHeight = 120;
    static constexpr double kLastHeight = 128;

    // The picture of an order status code; empty for a code outside -1 to 4.
    static std::string statusPicture(int status);
    // "收货信息：name(phone)", or "收货信息：无" when both are empty.
    static std::string receiverText(const ns::Value& order);

    // width: the table's width.
    static std::shared_ptr<PreviewGroupCMSCell> create(double width);
    explicit PreviewGroupCMSCell(double width);

    // Shows an order record; every text is set again.
    void setOrder(const ns::Value& order);

    const std::shared_ptr<ui::Label>& numberLabel() const { return number_; }
    const std::shared_ptr<ui::ImageView>& statusView() const { return status_; }
    const std::shared_ptr<ui::Label>& receiverLabel() const { return receiver_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return time_; }
    const std::shared_ptr<ui::Label>& priceCaption() const { return caption_; }
    const std::shared_ptr<ui::Label>& priceLabel() const { return price_; }
    const std::shared_ptr<ui::Label>& payLabel() const { return pay_; }

private:
    std::shared_ptr<ui::Label> number_;
    std::shared_ptr<ui::ImageView> status_;
    std::shared_ptr<ui::Label> receiver_;
    std::shared_ptr<ui::Label> time_;
    std::shared_ptr<ui::Label> caption_;
    std::shared_ptr<ui::Label> price_;
    std::shared_ptr<ui::Label> pay_;
};
