#pragma once

#include <memory>

#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"

// The pull-to-refresh header as the preview lists use it.
namespace PullRefresh {

// The header on the table, ready for a pull.
std::shared_ptr<RVRefreshDataPromptView2> attach(const std::shared_ptr<ui::ScrollView>& table,
                                                 std::weak_ptr<RVRefreshDataPromptView2Delegate> delegate);

// After a load: the header shows now ("MM-dd HH:mm:ss") as the last refresh and is ready again.
void finished(RVRefreshDataPromptView2& header);

}  // namespace PullRefresh
