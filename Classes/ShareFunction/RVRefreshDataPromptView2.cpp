/*
 * Builds the header with white texts and a fixed logo, and gives each state its text. The base
 * class decides when a state changes, calls showState and then stores the new state.
 */
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"

#include "Platform/UIKit/Image.h"

namespace {
std::shared_ptr<ui::Label> promptLabel(ui::Rect frame) {
    auto label = ui::Label::create(frame);
    label->setFont(ui::Font::boldSystemFont(12));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clear());
    return label;
}
}  // namespace

std::shared_ptr<RVRefreshDataPromptView2> RVRefreshDataPromptView2::create(
    const std::shared_ptr<ui::ScrollView>& table, std::weak_ptr<RVRefreshDataPromptView2Delegate> delegate) {
    // The view must already belong to a shared_ptr when attach runs, since attach calls
    // shared_from_this; this is why attaching is not done in the constructor.
    auto view = std::make_shared<RVRefreshDataPromptView2>();
    view->attach(table, std::move(delegate));
    return view;
}

// Leaves activityIndicatorView_ null, so the base class's indicator methods only lock and unlock
// the table's scrolling here.
RVRefreshDataPromptView2::RVRefreshDataPromptView2() {
    auto background = ui::ImageView::create(ui::Rect{40, 0, 11, 27});
    background->setImage(ui::Image::imageNamed("head_bg_small.png"));
    addSubview(background);

    stateLabel_ = promptLabel({133, 45, 200, 30});
    stateLabel_->setText("下拉刷新");
    addSubview(stateLabel_);
    timeLabel_ = promptLabel({133, 65, 200, 30});
    addSubview(timeLabel_);

    arrowImage_ = ui::ImageView::create(ui::Rect{80, 50, 40, 40});
    arrowImage_->setImage(ui::Image::imageNamed("sys_rec_logo.png"));
    arrowImage_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(arrowImage_);
}

void RVRefreshDataPromptView2::showState(int state) {
    switch (state) {
        case 0:
            stateLabel_->setText("下拉刷新");
            showTime();
            indicatorStopAnimating();
            break;
        case 1:
            stateLabel_->setText("释放立即刷新");
            showTime();
            break;
        case 3:
            stateLabel_->setText("正在刷新");
            showTime();
            indicatorStartAnimating();
            break;
        // State 2 lands here and keeps the release text of state 1 on screen.
        default:
            break;
    }
}
