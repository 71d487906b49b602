#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Preview/PreviewListPaging.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// "操作记录": the handling steps of one order (who, when, the status it took, the note), ten to
// a page from business.ws orderLog; pulled down it reloads, scrolled past its end it loads the
// next page.
class HandleOrderHistoryView : public IOS7ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public RVRefreshDataPromptView2Delegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr double kNoteWidth = 230;
    enum Tags { kHandlerTag = 1, kTimeTag, kStatusTag, kCaptionTag, kNoteTag, kBackgroundTag };

    // The status line of an order status code.
    static std::string statusText(int ordersStatus);
    // The note as its row shows it: "无" for a missing or empty note.
    static std::string noteText(const ns::Value& entry);
    // The height the note takes in its row: 20 for one short line, else its measured height + 6.
    static double noteHeight(const std::string& note);

    void setOrderId(std::string v) { orderId_ = std::move(v); }
    const std::string& orderId() const { return orderId_; }

    void viewDidLoad() override;
    void refreshData() override;
    void reloadTable();
    // Asks for the next page under the rows, when one is left and nothing loads.
    void loadingForMoreData();
    void backBtn();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    const ns::Array& totalArray() const { return totalArray_; }
    int totalNum() const { return static_cast<int>(paging_.pages().totalNum()); }
    // The last page shown.
    int index() const { return static_cast<int>(paging_.pages().index()); }
    int pageSize() const { return static_cast<int>(paging_.pages().pageSize()); }
    // Whether no further page starts now: one loads or every page is shown.
    bool isLoading() const { return paging_.isLoading(); }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const {
        return paging_.footerIndicator();
    }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<RVRefreshDataPromptView2>& refreshView() const { return paging_.refreshView(); }

private:
    // A page as the worker prepares it: the announced total and the entries with their note heights.
    struct Page {
        int count = 0;
        ns::Array entries;
    };
    // What the worker makes of a reply: the page, or what the member is told instead (if anything).
    struct Loaded {
        std::optional<Page> page;
        std::string message;
    };
    std::shared_ptr<HandleOrderHistoryView> self();
    // Worker: one orderLog request of a page.
    static Loaded loadData(long long page, const std::string& orderId);
    void applyPage(const Loaded& loaded, long long number, long long generation);
    void startLoad(long long page, long long generation);

    std::string orderId_;
    ns::Array totalArray_;
    PreviewListPaging paging_{kPageSize};

    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
