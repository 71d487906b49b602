#pragma once

#include <memory>

#include "Classes/Config/DynamicProductListInfo.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// What the product row and card cells share: the record and the component record they draw, the
// row's background and separator in the component's row style, the title colour, and the price
// line with its struck pre-discount price.
class ProductCellBase : public ui::TableViewCell {
public:
    ProductCellBase(const std::string& reuseIdentifier);

    const std::shared_ptr<DynamicProductCellInfo>& cellInfo() const { return cellInfo_; }
    void setCellInfo(std::shared_ptr<DynamicProductCellInfo> info) { cellInfo_ = std::move(info); }
    const std::shared_ptr<DynamicProductListInfo>& pageInfo() const { return pageInfo_; }
    void setPageInfo(std::shared_ptr<DynamicProductListInfo> info) { pageInfo_ = std::move(info); }

    virtual void fillData() = 0;

    const std::shared_ptr<ui::ImageView>& backgroundImage() const { return background_; }
    const std::shared_ptr<ui::ImageView>& separator() const { return separator_; }
    const std::shared_ptr<ui::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<ui::ImageView>& badge() const { return badge_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<ui::Label>& priceLabel() const { return price_; }
    const std::shared_ptr<ui::Label>& oriPriceLabel() const { return oriPrice_; }
    const std::shared_ptr<ui::View>& strikeLine() const { return strike_; }

protected:
    // The background (0, 0, W, height) and the separator under it, styled from the component record
    // (clear and 0 high without one).
    void layoutRowStyle(double height);
    double rowLineHeight() const;
    // 282828 when the component gives no title colour (black without a component record).
    ui::Color titleColor() const;
    // The item badge code of the record.
    int badgeCode() const;
    // Sets the badge picture; every code but 1 to 3 shows none.
    void showBadge();
    // The pre-discount price "￥%@" shows only for a record on discount; the price always.
    void fillPrices();

    std::shared_ptr<DynamicProductCellInfo> cellInfo_;
    std::shared_ptr<DynamicProductListInfo> pageInfo_;
    std::shared_ptr<ui::ImageView> background_;
    std::shared_ptr<ui::ImageView> separator_;
    std::shared_ptr<ui::ImageView> picture_;
    std::shared_ptr<ui::ImageView> badge_;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Label> yuan_;
    std::shared_ptr<ui::Label> price_;
    std::shared_ptr<ui::Label> oriPrice_;
    std::shared_ptr<ui::View> strike_;
};
