#pragma once

#include <array>
#include <memory>
#include <string>

#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3Delegate.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The buyers' comments on one product, page by page, under four rating tabs ("全部", "好评",
// "中评", "差评") that carry the count of each rating. A tab change shows the new tab's rows, or no
// rows and a message when its first page fails; a page's index advances only when it has come.
class ProductCommentListView : public IOS7ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public RVQueryMorePromptView3Delegate {
public:
    static constexpr int kFirstTab = 88;
    static std::shared_ptr<ProductCommentListView> create(std::string productId);

    const std::string& productId() const { return productId_; }
    void setProductId(std::string id) { productId_ = std::move(id); }

    void viewDidLoad() override;
    void refreshData() override;
    void loadingForMoreData() override;
    void btnCLicked(int tag);
    void backBtn();

    // The cached heights of a comment row: contentHeight, replyHeight (with a reply) and rowHeight.
    static void measureRow(ns::Value& row);
    // The number of full stars of a score: 3, 2, 1 for scores 1, 2, 3; none for any other score.
    static int starsFor(int score);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    const ns::Array& totalArray() const { return totalArray_; }
    int orderBy() const { return orderBy_; }
    long long index() const { return paging_.index(); }
    long long totalNum() const { return paging_.totalNum(); }
    bool isLoading() const { return isLoading_; }
    const std::array<std::shared_ptr<CustomButton>, 4>& tabs() const { return tabs_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<RVQueryMorePromptView3>& queryMorePromptView() const { return queryMore_; }

private:
    std::shared_ptr<ProductCommentListView> self();
    void load(long long page);
    void pageArrived(long long generation, long long page, const std::optional<ns::Value>& reply);
    void moreRefreshStart();
    void moreRefreshStop();

    std::string productId_;
    ns::Array totalArray_;
    int orderBy_ = kFirstTab;
    PagedList paging_{20};  // one load at a time: neither a refresh nor a further page while one runs
    long long goodNum_ = 0, middleNum_ = 0, badNum_ = 0;
    bool isLoading_ = false;
    std::array<std::shared_ptr<CustomButton>, 4> tabs_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::ActivityIndicatorView> footerBusy_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<RVQueryMorePromptView3> queryMore_;
    std::shared_ptr<RVRefreshDataPromptView3> refreshHeader_;
};
