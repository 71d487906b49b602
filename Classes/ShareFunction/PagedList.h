#pragma once

// The pages of a list that loads page by page: the last page shown, the rows the server holds, the
// page being loaded and the generation of loads. A page counts as shown only once its reply
// arrived, so a failed page is asked for again by the next load. A reload from page 1 starts a new
// generation: the reply of a load of an earlier generation, or of a page no longer awaited, is
// dropped, so a late page never joins a newer list.
class PagedList {
public:
    explicit PagedList(long long pageSize) : pageSize_(pageSize) {}

    // The pages of `total` rows, `pageSize` a page: (total - 1) / pageSize + 1 in integer division
    // toward zero, so one page for no rows; a page size below 1 counts as one page.
    static long long pageCount(long long total, long long pageSize);

    long long pageSize() const { return pageSize_; }
    // The last page shown.
    long long index() const { return index_; }
    long long totalNum() const { return totalNum_; }
    bool loading() const { return loading_ != 0; }
    long long generation() const { return generation_; }

    // Page 1 from any state: the page to ask for (1), a new generation; no rows counted until it came.
    long long beginRefresh();
    // A new list from `page` (a jump, or page 1 again), the count kept until the page came: `page`, a
    // new generation.
    long long beginAt(long long page);
    // The last page shown once more (rows were added to it) when nothing loads; 0 otherwise.
    long long beginAgain();
    // The next page when one is left and nothing loads; 0 otherwise.
    long long beginMore();
    bool morePagesLeft() const;
    // The reply of a load of that generation arrived (a value) or failed: whether it still counts.
    bool finish(long long generation, long long page, bool arrived, long long count);
    // A row went on the server: one fewer, and the page before is the last shown when the last page
    // went with it.
    void rowRemoved();

private:
    long long pageSize_;
    long long index_ = 1;
    long long totalNum_ = 0;
    long long loading_ = 0;  // the page being loaded, 0 for none
    long long generation_ = 0;
};
