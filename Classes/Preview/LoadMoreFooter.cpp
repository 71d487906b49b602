/*
 * Turns a spinner in a table's footer while the next page loads and holds the end of the list open
 * with a bottom inset. attach must come first, since start and stop use the table and the spinner
 * without a check.
 */
#include "Classes/Preview/LoadMoreFooter.h"

namespace {
constexpr double kDuration = 0.2;
constexpr double kInset = 50;
}  // namespace

void LoadMoreFooter::attach(const std::shared_ptr<ui::TableView>& table, const ui::Rect& frame) {
    table_ = table;
    auto footer = ui::View::create(frame);
    indicator_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    indicator_->setFrame({150, 15, 20, 20});
    footer->addSubview(indicator_);
    table_->setTableFooterView(footer);
}

void LoadMoreFooter::start(const std::function<void()>& load) {
    indicator_->startAnimating();
    load();
    auto table = table_;
    ui::View::animate(kDuration, [table] {
        ui::EdgeInsets insets = table->contentInset();
        insets.bottom = kInset;
        table->setContentInset(insets);
    });
}

void LoadMoreFooter::stop() {
    indicator_->stopAnimating();
    auto table = table_;
    ui::View::animate(kDuration, [table] { table->setContentInset({}); });
}

// With a 400-point view on 1000 points of rows, the end counts as passed from offset 605: 400 +
// 605 - 1000 = 5.
bool LoadMoreFooter::reachedEnd(const ui::ScrollView& scrollView) {
    const double height = scrollView.bounds().height();
    const double content = scrollView.contentSize().height;
    return height <= content && height + scrollView.contentOffset().y - content >= 5;
}
