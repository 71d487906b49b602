#pragma once

#include <memory>

#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Platform/UIKit/TableViewDelegate.h"

// A table delegate whose scrolling drives the pull-to-refresh header above the table.
class RefreshHeaderTableDelegate : public ui::TableViewDelegate {
public:
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

protected:
    std::shared_ptr<RVRefreshDataPromptView3> refreshHeader_;
};
