/*
 * Turns the scroll events of a table into requests for the next page. Scrolling switches between
 * idle and armed, the end of a drag moves armed to released and opens room at the bottom, and the
 * end of the deceleration moves released to loading and calls the delegate. The screen must then
 * call setIsLoading(false), which brings the view back to idle. With isRefreshed_ set, each scroll
 * event is also passed to the refresh view, whatever state this one is in.
 */
#include "Classes/ShareFunction/RVQueryMorePromptView3.h"

#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"

std::shared_ptr<RVQueryMorePromptView3> RVQueryMorePromptView3::create(
    const std::shared_ptr<ui::TableView>& table, std::weak_ptr<RVQueryMorePromptView3Delegate> delegate,
    bool isRefreshed) {
    auto view = std::make_shared<RVQueryMorePromptView3>();
    if (!table->tableFooterView()) table->setTableFooterView(ui::View::create());
    table->tableFooterView()->addSubview(view);
    view->delegate_ = delegate;
    view->tableView_ref_ = table;
    view->isRefreshed_ = isRefreshed;
    // Set together with isRefreshed_, which is why the other methods test only the flag before
    // they use the pointer.
    if (isRefreshed) view->refreshDataPromptView_ = RVRefreshDataPromptView3::create(table, delegate);
    return view;
}

RVQueryMorePromptView3::RVQueryMorePromptView3() : ui::View(ui::Rect{0, 0, 320, 60}) {
    auto background = ui::ImageView::create(ui::Rect{40, 0, 11, 27});
    background->setImage(ui::Image::imageNamed("head_bg_small.png"));
    addSubview(background);

    stateLabel_ = ui::Label::create(ui::Rect{113, 0, 200, 50});
    stateLabel_->setText("上拉获取更多数据");
    stateLabel_->setFont(ui::Font::boldSystemFont(12));
    stateLabel_->setTextColor(ui::Color::whiteColor());
    stateLabel_->setBackgroundColor(ui::Color::clear());
    stateLabel_->setHidden(true);
    addSubview(stateLabel_);

    activityIndicatorView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    activityIndicatorView_->setFrame({75, 15, 20, 20});
    activityIndicatorView_->stopAnimating();
    activityIndicatorView_->setHidden(true);
    addSubview(activityIndicatorView_);
}

void RVQueryMorePromptView3::setActive(bool active) {
    isActive_ = active;
    setHidden(!active);
    setIsLoading(false);
    // The refresh view is activated even when this footer is switched off, so a list without
    // further pages can still be reloaded.
    if (isRefreshed_) refreshDataPromptView_->setActive(true);
}

void RVQueryMorePromptView3::setIsLoading(bool loading) {
    isLoading_ = loading;
    // Only a load in progress is unwound: going to idle unlocks scrolling, then the bottom room
    // closes. Passing true merely blocks the gestures; it neither changes the state nor starts the
    // indicator.
    if (!loading && state_ == 3) {
        setCurrentState(0);
        if (auto table = tableView_ref()) ui::View::animate(0.2, [&] { table->setContentInset({}); });
    }
    if (isRefreshed_) refreshDataPromptView_->setIsLoading(loading);
}

void RVQueryMorePromptView3::setCurrentState(int state) {
    switch (state) {
        case 1:
            stateLabel_->setText("释放获取更多数据");
            break;
        case 0:
            stateLabel_->setText("上拉获取更多数据");
            indicatorStopAnimating();
            break;
        case 3:
            stateLabel_->setText("正在加载");
            indicatorStartAnimating();
            break;
        // State 2 changes nothing visible, so the text of state 1 stays until loading begins, but
        // the state is still stored below.
        default:
            break;
    }
    state_ = state;
}

void RVQueryMorePromptView3::handleDidScroll(ui::ScrollView& s) {
    if (isActive_ && !isLoading_ && s.isTracking()) {
        double tableHeight = tableView_ref() ? tableView_ref()->frame().height() : 0;
        // How far the visible bottom lies past the end of the content. With a table 400 high and
        // content of 1000, offset 600 gives 0 and stays idle, while 601 gives 1 and arms. Content
        // shorter than the table gives a positive distance even at offset 0.
        double d = tableHeight + s.contentOffset().y - s.contentSize().height;
        if (state_ == 1 && d < kPullThreshold) {
            setCurrentState(0);
        } else if (state_ == 0 && d >= kPullThreshold) {
            setCurrentState(1);
        }
    }
    if (isRefreshed_) refreshDataPromptView_->handleDidScroll(s);
}

void RVQueryMorePromptView3::handleDidEndDragging(ui::ScrollView& s) {
    if (isActive_ && !isLoading_ && state_ == 1) {
        ui::View::animate(0.2, [&] { s.setContentInset({0, 0, kOpenInset, 0}); });
        setCurrentState(2);
    }
    if (isRefreshed_) refreshDataPromptView_->handleDidEndDragging(s);
}

void RVQueryMorePromptView3::handleDidEndDecelerating(ui::ScrollView& s) {
    if (isActive_ && !isLoading_ && state_ == 2) {
        // State 3 is set before the delegate is called, so a delegate that ends the load at once
        // finds a state that setIsLoading(false) can unwind.
        setCurrentState(3);
        if (auto d = delegate()) d->loadingForMoreData();
    }
    if (isRefreshed_) refreshDataPromptView_->handleDidEndDecelerating(s);
}

void RVQueryMorePromptView3::indicatorStartAnimating() {
    activityIndicatorView_->setHidden(false);
    activityIndicatorView_->startAnimating();
    // Scrolling stays locked until indicatorStopAnimating, so each start needs its stop.
    if (auto table = tableView_ref()) table->setScrollEnabled(false);
}

void RVQueryMorePromptView3::indicatorStopAnimating() {
    if (auto table = tableView_ref()) table->setScrollEnabled(true);
    activityIndicatorView_->setHidden(true);
    activityIndicatorView_->stopAnimating();
}
