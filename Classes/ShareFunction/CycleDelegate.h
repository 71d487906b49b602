#pragma once

#include <cstdint>
#include <memory>

namespace ui {
class View;
}

// The pages of a cycling scroller. The data source keeps its page views; the scroller holds only
// the three it shows.
class CycleDelegate {
public:
    virtual ~CycleDelegate() = default;
    virtual int64_t totalPagesCount() = 0;
    virtual std::shared_ptr<ui::View> fetchContentViewAtIndex(int64_t index) = 0;
    virtual void tapActionBlock(int64_t index) = 0;
    virtual void currentPage(int64_t index) = 0;
    // The pages have been laid out for the first time.
    virtual void finishLoad() = 0;
};
