/*
 * Tracks paging by numbers alone: a begin method names the page to request, and finish takes its
 * outcome. A caller must keep the generation with the page, as finish checks both.
 */
#include "Classes/ShareFunction/PagedList.h"

long long PagedList::pageCount(long long total, long long pageSize) {
    if (pageSize < 1) return 1;
    // With 10 a page, 21 rows give 3 pages and 0 rows give 1.
    return (total - 1) / pageSize + 1;
}

long long PagedList::beginRefresh() {
    totalNum_ = 0;
    return beginAt(1);
}

long long PagedList::beginAt(long long page) {
    ++generation_;
    loading_ = page;
    return page;
}

long long PagedList::beginAgain() {
    if (loading_ != 0) return 0;
    loading_ = index_;
    return loading_;
}

bool PagedList::morePagesLeft() const {
    return index_ < pageCount(totalNum_, pageSize_);
}

long long PagedList::beginMore() {
    if (loading_ != 0 || !morePagesLeft()) return 0;
    loading_ = index_ + 1;
    return loading_;
}

bool PagedList::finish(long long generation, long long page, bool arrived, long long count) {
    if (generation != generation_ || page != loading_) return false;
    // Cleared on failure too, with index_ unchanged, so beginMore offers the same page again.
    loading_ = 0;
    if (arrived) {
        index_ = page;
        totalNum_ = count;
    }
    return true;
}

void PagedList::rowRemoved() {
    --totalNum_;
    // With 10 a page, going from 21 rows to 20 while on page 3 moves index_ to 2.
    if (pageCount(totalNum_, pageSize_) < index_) --index_;
}
