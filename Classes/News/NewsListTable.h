#pragma once

#include <memory>

#include "Classes/ShareFunction/RVQueryMorePromptView3.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The parts of a news list's table that its screens build alike.
namespace NewsListTable {

// The table: no separators, a clear background, the screen its data source and delegate.
std::shared_ptr<ui::TableView> create(ui::Rect frame, const std::shared_ptr<ui::TableViewDataSource>& source,
                                      const std::shared_ptr<ui::TableViewDelegate>& delegate);
// A footer of 50 points as wide as the table, with the spinner of a further page, hidden while
// stopped.
std::shared_ptr<ui::ActivityIndicatorView> addFooterSpinner(ui::TableView& table,
                                                            ui::ActivityIndicatorViewStyle style);
// The load-more prompt, in the table's footer: inactive and idle until a page says there is more.
std::shared_ptr<RVQueryMorePromptView3> addQueryMorePrompt(
    const std::shared_ptr<ui::TableView>& table, std::weak_ptr<RVQueryMorePromptView3Delegate> delegate);
// The pull-to-refresh prompt above the rows: active and idle.
std::shared_ptr<RVRefreshDataPromptView3> addRefreshPrompt(
    const std::shared_ptr<ui::TableView>& table, std::weak_ptr<RVRefreshDataPromptView3Delegate> delegate);
// Scrolls the table, animated, so that the row ends 42 points above a keyboard `keyboardHeight`
// high at the foot of a screen `screenHeight` high; a row that ends higher stays where it is.
void liftRowAboveKeyboard(ui::TableView& table, int row, double keyboardHeight, double screenHeight);

}  // namespace NewsListTable
