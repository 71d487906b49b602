/*
 * Declares a view that acts as data source and delegate of its own table and as listener of its
 * refresh prompt. Objects come from create(), since the subviews exist only after the private
 * build() has run. All rows come from totalArray_, which a load replaces as a whole before
 * reloadTable() shows it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/DynamicRSSInfo.h"
#include "Classes/Forms/DynamicRSSCellInfo.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"
#include "Platform/UIKit/ViewController.h"

// The RSS list of a built app (page item 5003): downloads the feed of the record's address, lists
// the titles and dates of its items and opens an item's link in the item page. A pull reloads the
// whole feed.
class DynamicRSSView : public ui::View,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public RVRefreshDataPromptView3Delegate {
public:
    // The largest feed taken.
    static constexpr size_t kMaxFeedBytes = 16 * 1024 * 1024;

    // initWithFrame:withInfo:mainController: starts the first load.
    static std::shared_ptr<DynamicRSSView> create(ui::Rect frame, std::shared_ptr<DynamicRSSInfo> info,
                                                  std::weak_ptr<ui::ViewController> mainController);
    // Stores the frame and the record and makes no subviews; an object built this way alone has
    // null view pointers.
    DynamicRSSView(ui::Rect frame, std::shared_ptr<DynamicRSSInfo> info);

    void setMainController(std::weak_ptr<ui::ViewController> page) { mainController_ = std::move(page); }
    // Null once the page has been destroyed.
    std::shared_ptr<ui::ViewController> mainController() const { return mainController_.lock(); }

    // Shows the spinner and loads again; build() uses the same path for the first load.
    void refreshData() override;
    void loadData();
    // Ends the busy state and redraws. It uses the spinner, prompt and table unchecked, so build()
    // must have run.
    void reloadTable();

    const std::vector<DynamicRSSCellInfo>& totalArray() const { return totalArray_; }
    // Changes the data without telling the table, so call reloadTable() afterwards to keep the
    // rows in step.
    void setTotalArray(std::vector<DynamicRSSCellInfo> items) { totalArray_ = std::move(items); }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busyIndicator() const { return activityView_; }
    const std::shared_ptr<RVRefreshDataPromptView3>& refreshPromptView() const { return refreshView_; }

private:
    // Needs a shared_ptr that already owns the object, so it cannot be used in the constructor.
    std::shared_ptr<DynamicRSSView> self();
    void build();

    // Weak, so that the view does not keep its page alive.
    std::weak_ptr<ui::ViewController> mainController_;
    // Must not be null: building, loading and the row height dereference it unchecked.
    std::shared_ptr<DynamicRSSInfo> info_;
    std::shared_ptr<ui::ImageView> bgImageView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<RVRefreshDataPromptView3> refreshView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    // A table row is the index into this vector, in the feed's order.
    std::vector<DynamicRSSCellInfo> totalArray_;
};
