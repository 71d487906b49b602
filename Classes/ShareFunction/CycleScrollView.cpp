/*
 * Shows a long row of pages through three slots, with the current page resting in the middle one.
 * Drags and timer ticks both just move the offset; scrollViewDidScroll() notices when a neighbour
 * slot is reached, changes the index and has the slots rebuilt around it. The delegate must be set
 * before startDelegate(), which reads the page count that index wrapping depends on.
 */
#include "Classes/ShareFunction/CycleScrollView.h"

#include <cmath>

#include "Classes/ShareFunction/TimerAddition.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

std::shared_ptr<CycleScrollView> CycleScrollView::create(ui::Rect frame, double animationDuration) {
    auto view = std::make_shared<CycleScrollView>(frame);
    // Done here and not in the constructor, because a weak_ptr needs the shared owner that
    // make_shared has just set up.
    view->scrollView_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(view));
    if (animationDuration > 0) {
        view->animationDuration_ = animationDuration;
        view->animationTimer_ = ns::RunLoop::main().scheduleTimer(
            animationDuration, true, [view](ns::Timer&) { view->animationTimerDidFired(); });
        // Keeps ticks from moving the offset before startDelegate() has loaded pages.
        pauseTimer(*view->animationTimer_);
    }
    return view;
}

CycleScrollView::CycleScrollView(ui::Rect frame) : ui::View(frame) {
    setAutoresizesSubviews(true);
    scrollView_ = ui::ScrollView::create(bounds());
    scrollView_->setContentMode(ui::ContentMode::Center);
    scrollView_->setPagingEnabled(true);
    scrollView_->setContentOffset({scrollView_->bounds().width(), 0});
    addSubview(scrollView_);
}

CycleScrollView::~CycleScrollView() {
    if (animationTimer_) animationTimer_->invalidate();
}

int64_t CycleScrollView::getValidNextPageIndexWithPageIndex(int64_t index) const {
    if (index == -1) return totalPageCount_ - 1;
    if (index == totalPageCount_) return 0;
    return index;
}

void CycleScrollView::startDelegate() {
    auto source = delegate();
    if (!source) return;
    totalPageCount_ = source->totalPagesCount();
    // With 0 or 1 page nothing is fetched, finishLoad() is not sent and the timer is not resumed
    // here.
    if (totalPageCount_ <= 1) return;
    double w = scrollView_->bounds().width();
    scrollView_->setContentSize({3 * w, scrollView_->bounds().height()});
    configContentViews();
    if (animationTimer_) resumeTimerAfterTimeInterval(*animationTimer_, animationDuration_);
}

void CycleScrollView::setScrollViewContentDataSource() {
    contentViews_.clear();
    auto source = delegate();
    if (!source) return;
    for (int64_t index : {getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1), currentPageIndex_,
                          getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1)})
        contentViews_.push_back(source->fetchContentViewAtIndex(index));
    // Once per scroller: each list gets its one reload when its pages first arrive.
    if (!finishLoadSent_) {
        // Set before the call, so a finishLoad() that leads back here does not send it twice.
        finishLoadSent_ = true;
        source->finishLoad();
    }
}

void CycleScrollView::configContentViews() {
    // Iterates over a copy, since removing a view changes the scroll view's own list.
    for (auto& v : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) v->removeFromSuperview();
    setScrollViewContentDataSource();
    double w = scrollView_->bounds().width();
    std::weak_ptr<CycleScrollView> weak = std::static_pointer_cast<CycleScrollView>(shared_from_this());
    for (size_t i = 0; i < contentViews_.size(); ++i) {
        const auto& page = contentViews_[i];
        if (!page) continue;
        page->setUserInteractionEnabled(true);
        // The page hangs below this scroller, so a strong capture in its recognizer would form an
        // ownership cycle.
        page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
            if (auto self = weak.lock()) self->contentViewTapAction();
        }));
        ui::Rect f = page->frame();
        // The slot follows i even when a page is null, so the current page stays in the middle:
        // with w = 320 the slots are at 0, 320 and 640.
        page->setFrame({static_cast<double>(i) * w, 0, f.width(), f.height()});
        scrollView_->addSubview(page);
    }
    // An offset of w lies between the two limits in scrollViewDidScroll(), so recentring does not
    // turn another page.
    scrollView_->setContentOffset({w, 0});
}

void CycleScrollView::scrollViewWillBeginDragging(ui::ScrollView&) {
    if (animationTimer_) pauseTimer(*animationTimer_);
}

void CycleScrollView::scrollViewDidEndDragging(ui::ScrollView&, bool) {
    // The wait restarts with the full interval after the finger lifts.
    if (animationTimer_) resumeTimerAfterTimeInterval(*animationTimer_, animationDuration_);
}

void CycleScrollView::scrollViewDidScroll(ui::ScrollView& s) {
    // Dropping the fraction makes 0.6 count as 0, so a backward turn happens just short of the
    // edge, while 639.9 does not yet reach 640.
    double x = std::trunc(s.contentOffset().x);
    double w = s.bounds().width();
    if (x >= 2 * w) {
        // On page 4 of 5 (counted from 0), 4 + 1 = 5 wraps to 0. The delegate hears the new index
        // before the slots are rebuilt.
        currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1);
        if (auto source = delegate()) source->currentPage(currentPageIndex_);
        configContentViews();
    }
    if (x <= 0) {
        currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1);
        if (auto source = delegate()) source->currentPage(currentPageIndex_);
        configContentViews();
    }
}

void CycleScrollView::scrollViewDidEndDecelerating(ui::ScrollView& s) {
    s.setContentOffset({s.bounds().width(), 0}, true);
}

void CycleScrollView::animationTimerDidFired() {
    ui::Point offset = scrollView_->contentOffset();
    // From 320 this animates to 640, where scrollViewDidScroll() makes the actual page change.
    scrollView_->setContentOffset({offset.x + scrollView_->bounds().width(), offset.y}, true);
}

void CycleScrollView::contentViewTapAction() {
    if (auto source = delegate()) source->tapActionBlock(currentPageIndex_);
}
