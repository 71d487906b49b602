#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "Classes/Preview/LoadMoreFooter.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"
#include "Platform/UIKit/TableView.h"

// The paging of a preview list: the pages shown (a page counts once its reply arrived, so a page
// that failed is asked for again), the spinner under the rows while a further page loads and the
// pull-to-refresh header. The screen sends the request of a page and applies its reply.
class PreviewListPaging {
public:
    // Sends the request of a page of a load generation; its reply goes to `finish`.
    using Load = std::function<void(long long page, long long generation)>;
    // The page size of a list that comes whole in one page.
    static constexpr long long kWholeList = std::numeric_limits<long long>::max();

    explicit PreviewListPaging(long long pageSize) : pages_(pageSize) {}

    // The pull-to-refresh header on the table, the screen its delegate, and the footer spinner in
    // a footer view of `footerFrame`; `load` sends the requests.
    void attach(const std::shared_ptr<ui::TableView>& table,
                std::weak_ptr<RVRefreshDataPromptView2Delegate> screen, Load load,
                const ui::Rect& footerFrame = {});
    // A list that comes whole: only the pull-to-refresh header.
    void attachOnePage(const std::shared_ptr<ui::TableView>& table,
                       std::weak_ptr<RVRefreshDataPromptView2Delegate> screen, Load load);

    const PagedList& pages() const { return pages_; }
    // Whether no further page starts now: a load runs or every page is shown.
    bool isLoading() const { return pages_.loading() || !pages_.morePagesLeft(); }

    // Page 1 anew, in a new generation: a reply of an earlier load no longer counts.
    void refresh();
    // The next page when one is left and nothing loads: the footer opens while it loads.
    void loadMore();
    // The reply of a page arrived (with the rows the server holds) or failed: whether the screen
    // applies it. A reply of an earlier generation, or of a page no longer awaited, is dropped.
    bool finish(long long generation, long long page, bool arrived, long long count);
    // A load ended: the footer closes and the header shows now as the last refresh, ready again.
    void loadEnded();

    // The table scrolled: 5 points past the end of its rows the next page loads.
    void didScroll(ui::ScrollView& scrollView);
    void didEndDragging(ui::ScrollView& scrollView);
    void didEndDecelerating(ui::ScrollView& scrollView);

    const std::shared_ptr<ui::ActivityIndicatorView>& footerIndicator() const { return footer_.indicator(); }
    const std::shared_ptr<RVRefreshDataPromptView2>& refreshView() const { return refreshView_; }

private:
    PagedList pages_;
    Load load_;
    LoadMoreFooter footer_;
    std::shared_ptr<RVRefreshDataPromptView2> refreshView_;
};
