/*
 * Joins a page counter, a footer spinner and a pull-to-refresh header on one table. A load starts
 * in refresh or loadMore, which hand a page and the current generation to the screen's load
 * function; the reply is judged by finish, and loadEnded resets footer and header. One of the
 * attach calls has to come first, because it sets the load function and creates the header.
 */
#include "Classes/Preview/PreviewListPaging.h"

#include "Platform/Foundation/DateFormatter.h"

void PreviewListPaging::attach(const std::shared_ptr<ui::TableView>& table,
                               std::weak_ptr<RVRefreshDataPromptView2Delegate> screen, Load load,
                               const ui::Rect& footerFrame) {
    attachOnePage(table, std::move(screen), std::move(load));
    footer_.attach(table, footerFrame);
}

void PreviewListPaging::attachOnePage(const std::shared_ptr<ui::TableView>& table,
                                      std::weak_ptr<RVRefreshDataPromptView2Delegate> screen, Load load) {
    load_ = std::move(load);
    refreshView_ = RVRefreshDataPromptView2::create(table, std::move(screen));
    refreshView_->setActive(true);
    refreshView_->setIsLoading(false);
}

void PreviewListPaging::refresh() {
    const long long page = pages_.beginRefresh();
    load_(page, pages_.generation());
}

void PreviewListPaging::loadMore() {
    const long long page = pages_.beginMore();
    // Page 0 stands for no page to start, so the footer stays closed.
    if (page == 0) return;
    // The callback holds page by reference, so it is valid only until loadMore returns.
    footer_.start([&] { load_(page, pages_.generation()); });
}

bool PreviewListPaging::finish(long long generation, long long page, bool arrived, long long count) {
    return pages_.finish(generation, page, arrived, count);
}

void PreviewListPaging::loadEnded() {
    // A list attached through attachOnePage never attached its footer, hence the test.
    if (footer_.indicator()) footer_.stop();
    refreshView_->setRefreshTime(ns::DateFormatter("MM-dd HH:mm:ss").stringFromDate(ns::Date::now()));
    refreshView_->setActive(true);
    refreshView_->setIsLoading(false);
}

void PreviewListPaging::didScroll(ui::ScrollView& scrollView) {
    refreshView_->handleDidScroll(scrollView);
    if (footer_.indicator() && LoadMoreFooter::reachedEnd(scrollView)) loadMore();
}

void PreviewListPaging::didEndDragging(ui::ScrollView& scrollView) {
    refreshView_->handleDidEndDragging(scrollView);
}

void PreviewListPaging::didEndDecelerating(ui::ScrollView& scrollView) {
    refreshView_->handleDidEndDecelerating(scrollView);
}
