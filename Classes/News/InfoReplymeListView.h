/*
 * Declares a screen that is the data source and delegate of its table and also the delegate of the
 * paging prompts, so row questions, scroll events and prompt triggers reach one object. The rows
 * stay here, while the pager keeps the page state and the controls that ask for pages.
 */
#pragma once

#include <memory>
#include <vector>

#include "Classes/News/NewsListPager.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3Delegate.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The replies others wrote to the member's news comments ("回复我的资讯评论"), 20 a page; a row
// opens the reply thread.
class InfoReplymeListView : public IOS7ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public RVQueryMorePromptView3Delegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshData() override;
    void loadingForMoreData() override;
    void backBtn();

    // Gives the live array by reference, not a copy: a caller that keeps the reference sees later
    // changes, and its iterators can go stale when the array changes.
    const std::vector<ns::Value>& totalArray() const { return totalArray_; }
    const PagedList& paging() const { return pager_.paging(); }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    // Null until the pager's attach has built the prompt into the table.
    const std::shared_ptr<RVQueryMorePromptView3>& queryMorePromptView() const {
        return pager_.queryMorePrompt();
    }

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

private:
    std::shared_ptr<InfoReplymeListView> self();
    void load(long long page);

    std::vector<ns::Value> totalArray_;
    // The pager holds no rows. It learns how many are shown through countRows and loadEnded, and
    // compares that number with the server's total.
    NewsListPager pager_{20};
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
