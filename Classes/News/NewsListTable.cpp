/*
 * Assembles the table of a news list from separate steps: create makes the bare table, and the
 * other functions add a footer spinner or a prompt to it, or scroll it while the member types.
 * Nothing is kept here, so the caller holds what each function returns.
 */
#include "Classes/News/NewsListTable.h"

namespace NewsListTable {

namespace {

// Both prompts are built here and differ only in type and starting activity. The delegate is held
// weakly on the way in, so this step adds no owner to the screen.
template <class Prompt, class Delegate>
std::shared_ptr<Prompt> idlePrompt(const std::shared_ptr<ui::TableView>& table,
                                   std::weak_ptr<Delegate> delegate, bool active) {
    auto prompt = Prompt::create(table, std::move(delegate));
    prompt->setActive(active);
    prompt->setIsLoading(false);
    return prompt;
}

}  // namespace

std::shared_ptr<ui::TableView> create(ui::Rect frame, const std::shared_ptr<ui::TableViewDataSource>& source,
                                      const std::shared_ptr<ui::TableViewDelegate>& delegate) {
    auto table = ui::TableView::create(frame);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::clear());
    table->setDataSource(source);
    table->setDelegate(delegate);
    return table;
}

std::shared_ptr<ui::ActivityIndicatorView> addFooterSpinner(ui::TableView& table,
                                                            ui::ActivityIndicatorViewStyle style) {
    auto footer = ui::View::create({0, 0, table.bounds().width(), 50});
    auto spinner = ui::ActivityIndicatorView::create(style);
    spinner->setFrame({150, 15, 20, 20});
    spinner->setHidesWhenStopped(true);
    footer->addSubview(spinner);
    table.setTableFooterView(footer);
    return spinner;
}

std::shared_ptr<RVQueryMorePromptView3> addQueryMorePrompt(
    const std::shared_ptr<ui::TableView>& table, std::weak_ptr<RVQueryMorePromptView3Delegate> delegate) {
    return idlePrompt<RVQueryMorePromptView3>(table, std::move(delegate), false);
}

std::shared_ptr<RVRefreshDataPromptView3> addRefreshPrompt(
    const std::shared_ptr<ui::TableView>& table, std::weak_ptr<RVRefreshDataPromptView3Delegate> delegate) {
    return idlePrompt<RVRefreshDataPromptView3>(table, std::move(delegate), true);
}

void liftRowAboveKeyboard(ui::TableView& table, int row, double keyboardHeight, double screenHeight) {
    const ui::Point offset = table.contentOffset();
    const ui::Rect rect = table.rectForRowAtIndexPath({0, row});
    // The row's end in screen terms: with the row at 600, the offset 100, the table at 64 and a
    // height of 90 it is 654. A keyboard of 216 on a screen of 568 then gives an excess of 654 +
    // 216 + 42 - 568 = 344, which is added to the offset.
    const double rowEnd = rect.y() - offset.y + table.frame().y() + rect.height();
    const double excess = rowEnd + keyboardHeight + 42 - screenHeight;
    if (excess > 0) table.setContentOffset({0, offset.y + excess}, true);
}

}  // namespace NewsListTable
