/*
 * Decides when a news list asks for another page and keeps the footer and prompts in step with the
 * answer. Scroll events arrive from the table's delegate, lead to loadMore and from there to the
 * screen's load callback; the screen reports back through loadEnded.
 */
#include "Classes/News/NewsListPager.h"

#include "Classes/News/NewsListTable.h"

void NewsListPager::attach(const std::shared_ptr<ui::TableView>& table,
                           ui::ActivityIndicatorViewStyle spinnerStyle,
                           const std::shared_ptr<RVQueryMorePromptView3Delegate>& screen, Load load,
                           bool withLoadMorePrompt) {
    load_ = std::move(load);
    footerLoad_.attach(table, NewsListTable::addFooterSpinner(*table, spinnerStyle));
    if (withLoadMorePrompt) queryMore_ = NewsListTable::addQueryMorePrompt(table, screen);
    refresh_ = NewsListTable::addRefreshPrompt(table, screen);
}

void NewsListPager::attachOnePage(const std::shared_ptr<ui::TableView>& table,
                                  const std::shared_ptr<RVRefreshDataPromptView3Delegate>& screen) {
    refresh_ = NewsListTable::addRefreshPrompt(table, screen);
}

void NewsListPager::refresh() {
    // Calls the callback unchecked, so attach must have supplied one.
    load_(paging_.beginRefresh());
}

void NewsListPager::loadMore() {
    // One load at a time: a second trigger of the same pull asks for nothing.
    if (!load_ || paging_.loading()) return;
    if (pulling_ && pageAskedInPull_) {
        // The load of this pull is already over, so no loadEnded would follow to make the prompt
        // idle.
        if (queryMore_) queryMore_->setIsLoading(false);
        return;
    }
    const long long page = paging_.beginMore();
    if (page == 0) {
        if (queryMore_) queryMore_->setActive(false);
        return;
    }
    if (pulling_) pageAskedInPull_ = true;
    load_(page);
}

bool NewsListPager::allShown(size_t rows) const {
    // With 45 rows in total, 20 and 40 are not all, 45 is.
    return static_cast<long long>(rows) == paging_.totalNum();
}

void NewsListPager::countRows(size_t rows) {
    const bool all = allShown(rows);
    // Only blocks: a footer load may still be running, and lifting the block is left to loadEnded.
    if (all) footerLoad_.block();
    if (queryMore_) queryMore_->setActive(!all);
}

void NewsListPager::loadEnded(size_t rows) {
    footerLoad_.stop(allShown(rows));
    if (queryMore_) queryMore_->setIsLoading(false);
    refresh_->setIsLoading(false);
}

void NewsListPager::didScroll(ui::ScrollView& scrollView) {
    // Must precede the footer check, which can call loadMore at once. A finger put down again
    // before the table rests continues the same pull.
    if (scrollView.isTracking() && !pulling_) {
        pulling_ = true;
        pageAskedInPull_ = false;
    }
    if (NewsFooterLoad::pastTheEnd(scrollView)) footerLoad_.start([this] { loadMore(); });
    if (queryMore_) queryMore_->handleDidScroll(scrollView);
    refresh_->handleDidScroll(scrollView);
}

void NewsListPager::didEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    if (queryMore_) queryMore_->handleDidEndDragging(scrollView);
    refresh_->handleDidEndDragging(scrollView);
    // A table still gliding keeps the pull open until didEndDecelerating.
    if (!willDecelerate) pulling_ = false;
}

void NewsListPager::didEndDecelerating(ui::ScrollView& scrollView) {
    if (queryMore_) queryMore_->handleDidEndDecelerating(scrollView);
    refresh_->handleDidEndDecelerating(scrollView);
    pulling_ = false;
}
