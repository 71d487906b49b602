#pragma once

#include "Classes/Products/ProductCellBase.h"

// The product row: picture, badge and title, prices, sold and comment counts; 120 points high plus
// the component's separator.
class DynamicProductListCell : public ProductCellBase {
public:
    static constexpr double kHeight = 120;
    static std::shared_ptr<DynamicProductListCell> create(const std::string& reuseIdentifier) {
        return std::make_shared<DynamicProductListCell>(reuseIdentifier);
    }
    explicit DynamicProductListCell(const std::string& reuseIdentifier);

    void fillData() override;
    // The title with or without the badge in front of it.
    void layoutUIWithStatusImage(bool withBadge);

    const std::shared_ptr<ui::Label>& soldLabel() const { return sold_; }
    const std::shared_ptr<ui::Label>& commentLabel() const { return comments_; }

private:
    std::shared_ptr<ui::Label> sold_;
    std::shared_ptr<ui::Label> comments_;
};
