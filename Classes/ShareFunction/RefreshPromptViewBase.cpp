/*
 * Runs the states of a pull-to-refresh header from a scroll view's events. A pull arms it, the end
 * of the drag opens room at the top, and the end of the deceleration starts the reload through the
 * delegate. The screen ends the cycle with setIsLoading(false); subclasses supply only the look
 * and the clipping rule.
 */
#include "Classes/ShareFunction/RefreshPromptViewBase.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"

RefreshPromptViewBase::RefreshPromptViewBase() : ui::View(ui::Rect{0, -100, 320, 100}) {}

void RefreshPromptViewBase::attach(const std::shared_ptr<ui::ScrollView>& table,
                                   std::weak_ptr<RVRefreshDataPromptView3Delegate> delegate) {
    // Needs a shared_ptr to own this view already, so attach cannot be called from a constructor.
    table->addSubview(shared_from_this());
    delegate_ = std::move(delegate);
    tableView_ref_ = table;
    refreshTime_ = ns::DateFormatter("MM-dd HH:mm:ss").stringFromDate(ns::Date::now());
    state_ = 0;
}

void RefreshPromptViewBase::setActive(bool active) {
    isActive_ = active;
    setHidden(!active);
    setIsLoading(false);
}

void RefreshPromptViewBase::setIsLoading(bool loading) {
    isLoading_ = loading;
    // Outside state 3 only the flag changes, so a pull that is merely armed or released is not
    // reset.
    if (loading || state_ != 3) return;
    setCurrentState(0);
    if (auto table = tableView_ref()) ui::View::animate(0.2, [&] { table->setContentInset({}); });
}

void RefreshPromptViewBase::setCurrentState(int state) {
    // While showState runs, state() still returns the previous state.
    showState(state);
    state_ = state;
}

void RefreshPromptViewBase::showTime() {
    if (timeLabel_ && !refreshTime_.empty()) timeLabel_->setText("上次刷新:" + refreshTime_);
}

void RefreshPromptViewBase::handleDidScroll(ui::ScrollView& s) {
    double y = s.contentOffset().y;
    // Comes before the guard so that clipping follows the offset even when the header is inactive
    // or loading.
    if (auto table = tableView_ref()) table->setClipsToBounds(clipsAt(y));
    if (!isActive_ || isLoading_ || !s.isTracking()) return;
    // Offsets are negative while pulling down: -50 arms the header, and easing back to -49 before
    // letting go disarms it.
    if (state_ == 1 && y > kPullThreshold) {
        setCurrentState(0);
    } else if (state_ == 0 && y <= kPullThreshold) {
        setCurrentState(1);
    }
}

void RefreshPromptViewBase::handleDidEndDragging(ui::ScrollView& s) {
    if (!isActive_ || isLoading_ || state_ != 1) return;
    ui::View::animate(0.2, [&] { s.setContentInset({kOpenInset, 0, 0, 0}); });
    setCurrentState(2);
}

void RefreshPromptViewBase::handleDidEndDecelerating(ui::ScrollView&) {
    if (!isActive_ || isLoading_ || state_ != 2) return;
    // Leaving state 2 first keeps a further end of deceleration from asking for a second reload.
    setCurrentState(3);
    if (auto d = delegate()) d->refreshData();
}

void RefreshPromptViewBase::indicatorStartAnimating() {
    // The indicator is optional; the scroll lock below applies with or without it.
    if (activityIndicatorView_) {
        activityIndicatorView_->setHidden(false);
        activityIndicatorView_->startAnimating();
    }
    if (auto table = tableView_ref()) table->setScrollEnabled(false);
}

void RefreshPromptViewBase::indicatorStopAnimating() {
    if (auto table = tableView_ref()) table->setScrollEnabled(true);
    if (activityIndicatorView_) {
        activityIndicatorView_->setHidden(true);
        activityIndicatorView_->stopAnimating();
    }
}
