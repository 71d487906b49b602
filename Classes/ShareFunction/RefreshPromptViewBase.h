#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"

// What the refresh prompt views of both generations share: the header above a table's first row
// that turns a pull past 50 points into a reload. It needs of its table only the scrolling, so
// any scroll view serves. States: 0 idle, 1 armed (releasing will act),
// 2 released (waiting for the scrolling to stop), 3 loading.
class RefreshPromptViewBase : public ui::View {
public:
    static constexpr double kPullThreshold = -50;
    static constexpr double kOpenInset = 75;

    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicatorView() const {
        return activityIndicatorView_;
    }
    // The logo layer that turns as the state changes.
    const std::shared_ptr<ui::ImageView>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<ui::Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    std::shared_ptr<ui::ScrollView> tableView_ref() const { return tableView_ref_.lock(); }

    bool isActive() const { return isActive_; }
    void setActive(bool active);
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading);
    int state() const { return state_; }
    void setCurrentState(int state);

    // Shown at the next state change.
    const std::string& refreshTime() const { return refreshTime_; }
    void setRefreshTime(std::string time) { refreshTime_ = std::move(time); }

    std::shared_ptr<RVRefreshDataPromptView3Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RVRefreshDataPromptView3Delegate> d) { delegate_ = std::move(d); }

    void handleDidScroll(ui::ScrollView& scrollView);
    void handleDidEndDragging(ui::ScrollView& scrollView);
    void handleDidEndDecelerating(ui::ScrollView& scrollView);

    void indicatorStartAnimating();
    void indicatorStopAnimating();

protected:
    RefreshPromptViewBase();
    // Hangs the view above the first row of the table and starts it idle and inactive.
    void attach(const std::shared_ptr<ui::ScrollView>& table,
                std::weak_ptr<RVRefreshDataPromptView3Delegate> delegate);
    // The visible change of a state (the state is stored after).
    virtual void showState(int state) = 0;
    // Whether the table clips its content at this vertical offset.
    virtual bool clipsAt(double offsetY) const = 0;
    void showTime();

    std::shared_ptr<ui::ActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<ui::ImageView> arrowImage_;
    std::shared_ptr<ui::Label> stateLabel_;
    std::shared_ptr<ui::Label> timeLabel_;

private:
    std::weak_ptr<ui::ScrollView> tableView_ref_;
    bool isActive_ = false;
    bool isLoading_ = false;
    int state_ = 0;
    std::string refreshTime_;
    std::weak_ptr<RVRefreshDataPromptView3Delegate> delegate_;
};
