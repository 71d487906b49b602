#pragma once

#include "Classes/Products/ProductCellBase.h"

// A product card of the card list: the picture across the row, either with the title, prices and
// counts below it (DynamicProductCardOneCell) or with title and prices on a strip over its lower
// part (DynamicProductCardTwoCell).
class ProductCardCell : public ProductCellBase {
public:
    // Height of the card below (or around) the picture: 99 for the first card, 30 for the second.
    static constexpr double kTextHeightOne = 99, kTextHeightTwo = 30;
    // The card's height in a list of width W, separator included.
    static double cardHeight(const DynamicProductListInfo& info, const DynamicProductCellInfo& product,
                             double width);

    ProductCardCell(const std::string& reuseIdentifier, bool titleOverPicture);
    void fillData() override;
    // Places the texts; the shift moves the title left into the badge's place.
    void layoutWithOffSet(double shift);

    const std::shared_ptr<ui::ImageView>& titleStrip() const { return strip_; }
    const std::shared_ptr<ui::Label>& soldLabel() const { return sold_; }
    const std::shared_ptr<ui::Label>& commentLabel() const { return comments_; }

private:
    bool titleOverPicture_;
    std::shared_ptr<ui::ImageView> strip_;
    std::shared_ptr<ui::Label> sold_;
    std::shared_ptr<ui::Label> comments_;
};

class DynamicProductCardOneCell : public ProductCardCell {
public:
    explicit DynamicProductCardOneCell(const std::string& reuseIdentifier)
        : ProductCardCell(reuseIdentifier, false) {}
};

class DynamicProductCardTwoCell : public ProductCardCell {
public:
    explicit DynamicProductCardTwoCell(const std::string& reuseIdentifier)
        : ProductCardCell(reuseIdentifier, true) {}
};
