/*
 * Creates the refresh header in its idle state and returns it there after a load.
 */
#include "Classes/Preview/PullRefresh.h"

#include "Platform/Foundation/DateFormatter.h"

namespace PullRefresh {

std::shared_ptr<RVRefreshDataPromptView2> attach(const std::shared_ptr<ui::ScrollView>& table,
                                                 std::weak_ptr<RVRefreshDataPromptView2Delegate> delegate) {
    auto header = RVRefreshDataPromptView2::create(table, std::move(delegate));
    header->setActive(true);
    header->setIsLoading(false);
    return header;
}

// The time shown is that of this call, not of the request, so call it when the load ends.
void finished(RVRefreshDataPromptView2& header) {
    header.setRefreshTime(ns::DateFormatter("MM-dd HH:mm:ss").stringFromDate(ns::Date::now()));
    header.setActive(true);
    header.setIsLoading(false);
}

}  // namespace PullRefresh
