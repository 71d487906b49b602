#pragma once

#include <memory>

#include "Classes/ShareFunction/RefreshPromptViewBase.h"

// The pull-to-refresh header of the preview client's and the recommendation lists: white texts
// and a logo that never moves.
class RVRefreshDataPromptView2 : public RefreshPromptViewBase {
public:
    // initWithTableView:delegate:
    static std::shared_ptr<RVRefreshDataPromptView2> create(
        const std::shared_ptr<ui::ScrollView>& table,
        std::weak_ptr<RVRefreshDataPromptView2Delegate> delegate);
    RVRefreshDataPromptView2();

protected:
    void showState(int state) override;
    bool clipsAt(double offsetY) const override { return offsetY >= -5; }
};
