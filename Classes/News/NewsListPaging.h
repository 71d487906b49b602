#pragma once

#include <cstdint>

// The paging state of a news list: the last page shown, the rows the server holds, and the one
// load that may run at a time. A page counts as shown only when its reply arrived, so a failed
// page is asked for again by the next load-more.
class NewsListPaging {
public:
    explicit NewsListPaging(long long pageSize) : pageSize_(pageSize) {}

    long long pageSize() const { return pageSize_; }
    long long index() const { return index_; }
    long long totalNum() const { return totalNum_; }
    bool loading() const { return loading_ != 0; }
    long long generation() const { return generation_; }

    // Page 1 from any state: the page to ask for (1), a new generation.
    long long beginRefresh();
    // The next page when one is left and nothing loads; 0 otherwise.
    long long beginMore();
    bool morePagesLeft() const;
    // The reply of a load of that generation arrived (a value) or failed: whether it still counts.
    bool finish(long long generation, long long page, bool arrived, long long count);

private:
    long long pageSize_;
    long long index_ = 1;
    long long totalNum_ = 0;
    long long loading_ = 0;  // the page being loaded, 0 for none
    long long generation_ = 0;
};
