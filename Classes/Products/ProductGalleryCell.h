/*
 * Declares the gallery row and the interface through which it reports to its owner. The setters
 * only store their values; fillData applies them, so it must be called after them. The cell is
 * also the delegate of its own cycling view, which reads page count and page views from it.
 */
#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/DynamicProductListInfo.h"
#include "Classes/ShareFunction/CycleDelegate.h"
#include "Classes/ShareFunction/CycleScrollView.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// The owner of a gallery row.
class GalleryTapDelegate {
public:
    virtual ~GalleryTapDelegate() = default;
    // The index is the position in the array given to setCellInfoArray; a lone product reports 0.
    virtual void galleryTapDelegate(int64_t index) = 0;
    // Has an empty body, so an owner that does not care about loading need not override it.
    virtual void finishLoadImage() {}
};

// The gallery row of the gallery product list (320 x 160): the wide pictures of the gallery
// products, cycling every 3 seconds when there are several, with the shown product's badge and
// title on a strip at the bottom.
class ProductGalleryCell : public ui::TableViewCell, public CycleDelegate {
public:
    // The strip in the constructor relies on this value: its y of 128 plus its height of 32 ends
    // at 160.
    static constexpr double kHeight = 160;
    static std::shared_ptr<ProductGalleryCell> create(const std::string& reuseIdentifier);
    explicit ProductGalleryCell(const std::string& reuseIdentifier);

    void setCellInfoArray(std::vector<std::shared_ptr<DynamicProductCellInfo>> products) {
        cellInfoArray_ = std::move(products);
    }
    // May be null: the strip then keeps its default colour and the title is plain white.
    void setPageInfo(std::shared_ptr<DynamicProductListInfo> info) { pageInfo_ = std::move(info); }
    void setDelegate(std::weak_ptr<GalleryTapDelegate> delegate) { delegate_ = std::move(delegate); }
    void fillData();

    int64_t totalPagesCount() override { return static_cast<int64_t>(cellInfoArray_.size()); }
    std::shared_ptr<ui::View> fetchContentViewAtIndex(int64_t index) override;
    void tapActionBlock(int64_t index) override;
    void currentPage(int64_t index) override { showTitleOf(index); }
    void finishLoad() override;

    const std::shared_ptr<CycleScrollView>& cycleScrollView() const { return cycle_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& pictureViews() const { return pictures_; }
    const std::shared_ptr<ui::ImageView>& singlePicture() const { return single_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<ui::ImageView>& badge() const { return badge_; }

private:
    void showTitleOf(int64_t index);

    std::vector<std::shared_ptr<DynamicProductCellInfo>> cellInfoArray_;
    std::shared_ptr<DynamicProductListInfo> pageInfo_;
    // Held weakly, so the cell does not keep its owner alive; callbacks are dropped once the owner
    // is gone.
    std::weak_ptr<GalleryTapDelegate> delegate_;
    std::shared_ptr<ui::ImageView> strip_;
    std::shared_ptr<ui::ImageView> badge_;
    std::shared_ptr<ui::Label> title_;
    // Null until the first fill with two or more products.
    std::shared_ptr<CycleScrollView> cycle_;
    // Null until the first fill with exactly one product.
    std::shared_ptr<ui::ImageView> single_;
    // One picture per product, in the same order, as of the last fill with several products.
    std::vector<std::shared_ptr<ui::ImageView>> pictures_;
};
