#pragma once

#include <memory>

#include "Classes/ShareFunction/RVQueryMorePromptView3Delegate.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TableView.h"

// The load-more footer of a paged list: a pull past the end of the rows asks for the next page.
// States as the refresh view's: 0 idle, 1 armed, 2 released, 3 loading.
class RVQueryMorePromptView3 : public ui::View {
public:
    // The visible bottom must pass the end of the rows by this much.
    static constexpr double kPullThreshold = 1;
    static constexpr double kOpenInset = 75;

    // initWithTableView:delegate:isRefreshed: — the view goes into the table's footer view (an empty
    // one when the table has none); with isRefreshed it also makes and drives a refresh view of its
    // own for the same table and delegate.
    static std::shared_ptr<RVQueryMorePromptView3> create(
        const std::shared_ptr<ui::TableView>& table, std::weak_ptr<RVQueryMorePromptView3Delegate> delegate,
        bool isRefreshed = false);
    RVQueryMorePromptView3();

    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicatorView() const {
        return activityIndicatorView_;
    }
    const std::shared_ptr<ui::Label>& stateLabel() const { return stateLabel_; }
    std::shared_ptr<ui::TableView> tableView_ref() const { return tableView_ref_.lock(); }
    bool isRefreshed() const { return isRefreshed_; }
    const std::shared_ptr<RVRefreshDataPromptView3>& refreshDataPromptView() const {
        return refreshDataPromptView_;
    }

    bool isActive() const { return isActive_; }
    void setActive(bool active);
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading);
    int state() const { return state_; }
    void setCurrentState(int state);

    std::shared_ptr<RVQueryMorePromptView3Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RVQueryMorePromptView3Delegate> d) { delegate_ = std::move(d); }

    void handleDidScroll(ui::ScrollView& scrollView);
    void handleDidEndDragging(ui::ScrollView& scrollView);
    void handleDidEndDecelerating(ui::ScrollView& scrollView);

    void indicatorStartAnimating();
    void indicatorStopAnimating();

private:
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<ui::Label> stateLabel_;
    std::weak_ptr<ui::TableView> tableView_ref_;
    bool isActive_ = false;
    bool isLoading_ = false;
    int state_ = 0;
    bool isRefreshed_ = false;
    std::shared_ptr<RVRefreshDataPromptView3> refreshDataPromptView_;
    std::weak_ptr<RVQueryMorePromptView3Delegate> delegate_;
};
