#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/Config/DynamicProductListInfo.h"
#include "Classes/Products/ProductSortBar.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/ViewController.h"

// What the product list and the product grid share: the products of one server-side selection,
// fetched from cms.ws products page by page in the order of the sort bar, shown in a table that
// loads the next page by itself 5 points past its end and reloads on a pull-down.
//
class ProductPagedList : public ui::View,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public RVRefreshDataPromptView3Delegate {
public:
    static constexpr double kNextPageDistance = 5;
    static constexpr double kLoadingInset = 50;

    const std::shared_ptr<DynamicProductListInfo>& tableListInfo() const { return info_; }
    std::shared_ptr<ui::ViewController> mainController() const { return mainController_.lock(); }
    const std::vector<std::shared_ptr<DynamicProductCellInfo>>& totalArray() const { return totalArray_; }
    const std::vector<std::shared_ptr<DynamicProductCellInfo>>& galleryDataArray() const {
        return galleryDataArray_;
    }
    long long totalNum() const { return paging_.totalNum(); }
    // The last page that came.
    long long index() const { return paging_.index(); }
    int orderBy() const { return sortBar_ ? sortBar_->orderBy() : 0; }
    bool isLoading() const { return isLoading_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<ProductSortBar>& sortBar() const { return sortBar_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& centreBusy() const { return centreBusy_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& footerBusy() const { return footerBusy_; }
    const std::shared_ptr<RVRefreshDataPromptView3>& refreshHeader() const { return refreshHeader_; }

    // Reloads from page 1.
    void refreshData() override;
    // Asks for the page after the last one that came, when one remains.
    void loadingForMoreData();
    // Sent each time the page is shown; these components have no cart control.
    void updateShopCartCount() {}

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

protected:
    ProductPagedList(ui::Rect frame, std::shared_ptr<DynamicProductListInfo> info,
                     std::weak_ptr<ui::ViewController> mainController);
    // Background, table (below a bar of barHeight), footer busy indicator, refresh header, centre busy
    // indicator; then page 1 loads.
    void build(double barHeight);
    // The sort bar on a host view; every tab reloads.
    void buildSortBar(const std::shared_ptr<ui::View>& host, ProductSortBar::Layout layout, double barHeight,
                      double dividerHeight);

    // The request of a page.
    virtual ns::Value pageRequest(long long page) const;
    // Whether the table's rows may be selected while a page loads.
    virtual bool selectsWhileLoading() const { return true; }
    // Pushes the detail of a product on the page's navigation controller.
    void openProduct(const std::shared_ptr<DynamicProductCellInfo>& product);
    // Set when every reported product is held.
    void noteWhetherComplete();

    std::shared_ptr<DynamicProductListInfo> info_;
    std::weak_ptr<ui::ViewController> mainController_;
    ui::Rect creationFrame_;
    std::shared_ptr<ui::ImageView> background_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ProductSortBar> sortBar_;
    std::shared_ptr<ui::ActivityIndicatorView> centreBusy_;
    std::shared_ptr<ui::ActivityIndicatorView> footerBusy_;
    std::shared_ptr<RVRefreshDataPromptView3> refreshHeader_;
    std::vector<std::shared_ptr<DynamicProductCellInfo>> totalArray_;
    std::vector<std::shared_ptr<DynamicProductCellInfo>> galleryDataArray_;
    PagedList paging_;
    bool isLoading_ = false;

private:
    void moreRefreshStart();
    void load(long long page);
    void pageArrived(long long generation, long long page, const std::optional<ns::Value>& reply);
};
