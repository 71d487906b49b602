#pragma once

#include "Classes/Products/ProductGalleryCell.h"
#include "Classes/Products/ProductPagedList.h"

// The product list component: rows (5004), cards (5014) or a gallery row over rows (5013), with the
// sort bar when the component asks for it (in a table row of its own in the gallery layout).
class DynamicProductListView : public ProductPagedList, public GalleryTapDelegate {
public:
    enum Type { kRows = 5004, kGallery = 5013, kCards = 5014 };

    // initWithFrame:withInfo:mainController:type: — laid out, page 1 loading.
    static std::shared_ptr<DynamicProductListView> create(ui::Rect frame,
                                                          std::shared_ptr<DynamicProductListInfo> info,
                                                          std::weak_ptr<ui::ViewController> mainController,
                                                          int type);
    DynamicProductListView(ui::Rect frame, std::shared_ptr<DynamicProductListInfo> info,
                           std::weak_ptr<ui::ViewController> mainController, int type);
    ~DynamicProductListView() override;

    int type() const { return type_; }
    bool hasTabRow() const { return type_ == kGallery && info_->showSearchBar == 1; }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void galleryTapDelegate(int64_t index) override;

protected:
    ns::Value pageRequest(long long page) const override;
    bool selectsWhileLoading() const override { return false; }

private:
    // The product of a table row; none for the gallery and tab rows.
    std::shared_ptr<DynamicProductCellInfo> productAtRow(int row) const;

    int type_;
    std::weak_ptr<ProductGalleryCell> galleryCell_;
};
