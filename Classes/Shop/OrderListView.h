/*
 * Shows the member's orders in a table for which this one class is data source, scroll listener
 * and delegate of both the refresh header and the reload prompt. The rows gathered so far sit in
 * totalArray_, while paging_ keeps the page position and the order total. Replies come back
 * through pageArrived, and loading_ holds back the footer's next request while one runs or once
 * every order is shown.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

// The member's orders, ten to a page, the next page loaded when the list is pulled past its end;
// an order opens its detail.
class OrderListView : public IOS7ViewController,
                      public ui::TableViewDataSource,
                      public RefreshHeaderTableDelegate,
                      public RVRefreshDataPromptView3Delegate {
public:
    static constexpr int kPageSize = 10;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshData() override;
    void loadData(long long page);
    void moreRefreshStart();
    void loadingForMoreData();
    void backBtn();

    int numberOfRowsInSection(ui::TableView&, int) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    // The height depends on the row's parity alone: row 0 is 35 points, row 1 is 168, row 2 is 35
    // again. Row numbers are therefore not order numbers, and the cells built for even and odd
    // rows must fit these two heights.
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override {
        return indexPath.row % 2 == 0 ? 35 : 168;
    }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    const std::vector<ns::Value>& totalArray() const { return totalArray_; }
    // Read from paging_, not counted from totalArray_, so it can exceed the number of orders held
    // while pages are still to be loaded.
    long long total() const { return paging_.totalNum(); }
    // The last page shown.
    long long pageIndex() const { return paging_.index(); }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<ui::View>& emptyView() const { return emptyView_; }
    const std::shared_ptr<ui::Label>& emptyText() const { return emptyText_; }

private:
    std::shared_ptr<OrderListView> self();
    // The generation and the page travel with the reply, so that it can be matched to the load
    // that asked for it; the optional lets a load end without a reply.
    void pageArrived(long long generation, long long page, const std::optional<ns::Value>& reply);
    void moreRefreshStop();

    std::vector<ns::Value> totalArray_;
    PagedList paging_{kPageSize};
    bool loading_ = false;  // the footer's load-more is blocked: one runs, or every order is shown
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::View> emptyView_;
    std::shared_ptr<ui::Label> emptyText_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_, footerBusy_;
};
