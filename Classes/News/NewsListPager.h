#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "Classes/News/NewsFooterLoad.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3Delegate.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Platform/UIKit/TableView.h"

// The pages of a news list table and the controls that ask for them: the footer load, the
// load-more prompt (a list may go without) and the pull-to-refresh prompt. The screen loads the
// pages; this says which page is next and keeps the controls in step with the rows shown.
class NewsListPager {
public:
    // Asks for a page of the list.
    using Load = std::function<void(long long page)>;

    explicit NewsListPager(long long pageSize) : paging_(pageSize) {}

    // Builds the footer spinner and the prompts into the table, the screen their delegate; `load`
    // asks for the pages.
    void attach(const std::shared_ptr<ui::TableView>& table, ui::ActivityIndicatorViewStyle spinnerStyle,
                const std::shared_ptr<RVQueryMorePromptView3Delegate>& screen, Load load,
                bool withLoadMorePrompt = true);
    // A list that comes whole in one page: only the pull-to-refresh prompt, the screen its delegate.
    void attachOnePage(const std::shared_ptr<ui::TableView>& table,
                       const std::shared_ptr<RVRefreshDataPromptView3Delegate>& screen);

    PagedList& paging() { return paging_; }
    const PagedList& paging() const { return paging_; }
    NewsFooterLoad& footerLoad() { return footerLoad_; }
    const std::shared_ptr<RVQueryMorePromptView3>& queryMorePrompt() const { return queryMore_; }
    const std::shared_ptr<RVRefreshDataPromptView3>& refreshPrompt() const { return refresh_; }

    // Page 1 anew, in a new generation.
    void refresh();
    // Asks for the next page unless a load runs; with no page left the load-more prompt goes
    // inactive instead. One pull asks for one page: the footer and the prompt both react to it, and
    // whichever comes second asks for nothing. A list that comes whole asks for nothing.
    void loadMore();
    // The table counts `rows`: once they are all the server holds, neither the footer nor the
    // load-more prompt asks for more.
    void countRows(size_t rows);
    // A load ended with `rows` shown: the footer stops and the prompts are idle again.
    void loadEnded(size_t rows);

    // The table scrolled: past the end of the rows the footer asks for the next page. A pull lasts
    // from the finger going down until the table rests again.
    void didScroll(ui::ScrollView& scrollView);
    void didEndDragging(ui::ScrollView& scrollView, bool willDecelerate);
    void didEndDecelerating(ui::ScrollView& scrollView);

private:
    bool allShown(size_t rows) const;

    PagedList paging_;
    Load load_;
    NewsFooterLoad footerLoad_;
    std::shared_ptr<RVQueryMorePromptView3> queryMore_;
    std::shared_ptr<RVRefreshDataPromptView3> refresh_;
    bool pulling_ = false;
    bool pageAskedInPull_ = false;
};
