#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/ShareFunction/CycleDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ScrollView.h"

// An endlessly cycling, paged row of pictures: three page views (previous, current, next) are
// recycled as the user or the timer moves on. The timer holds the scroller while it is valid, so
// the owner invalidates animationTimer when it lets the scroller go.
class CycleScrollView : public ui::View, public ui::ScrollViewDelegate {
public:
    // initWithFrame:animationDuration: — a page turn every `seconds` when more than 0 (paused until
    // startDelegate); no timer otherwise.
    static std::shared_ptr<CycleScrollView> create(ui::Rect frame, double animationDuration = 0);
    explicit CycleScrollView(ui::Rect frame);
    ~CycleScrollView() override;

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    std::shared_ptr<CycleDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CycleDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<ns::Timer>& animationTimer() const { return animationTimer_; }
    int64_t currentPageIndex() const { return currentPageIndex_; }
    void setCurrentPageIndex(int64_t index) { currentPageIndex_ = index; }
    int64_t totalPageCount() const { return totalPageCount_; }
    const std::vector<std::shared_ptr<ui::View>>& contentViews() const { return contentViews_; }
    double animationDuration() const { return animationDuration_; }

    // Loads the pages and starts cycling; the owner calls it after setting the delegate.
    void startDelegate();
    void configContentViews();
    void setScrollViewContentDataSource();
    // -1 becomes the last page, the page count becomes 0.
    int64_t getValidNextPageIndexWithPageIndex(int64_t index) const;

    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void animationTimerDidFired();
    void contentViewTapAction();

private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::weak_ptr<CycleDelegate> delegate_;
    std::shared_ptr<ns::Timer> animationTimer_;
    int64_t currentPageIndex_ = 0;
    int64_t totalPageCount_ = 0;
    std::vector<std::shared_ptr<ui::View>> contentViews_;
    double animationDuration_ = 0;
    bool finishLoadSent_ = false;
};
