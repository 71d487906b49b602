/*
 * Hands out the page numbers to load and lets a reply change the state only while its generation
 * and page both still match, so a reply overtaken by a refresh is dropped.
 */
#include "Classes/News/NewsListPaging.h"

#include "Classes/News/NewsService.h"

long long NewsListPaging::beginRefresh() {
    ++generation_;
    totalNum_ = 0;
    loading_ = 1;
    return 1;
}

bool NewsListPaging::morePagesLeft() const {
    return index_ < NewsService::pageCount(totalNum_, pageSize_);
}

long long NewsListPaging::beginMore() {
    if (loading_ != 0 || !morePagesLeft()) return 0;
    loading_ = index_ + 1;
    return loading_;
}

bool NewsListPaging::finish(long long generation, long long page, bool arrived, long long count) {
    if (generation != generation_ || page != loading_) return false;
    loading_ = 0;
    if (arrived) {
        index_ = page;
        totalNum_ = count;
    }
    return true;
}
