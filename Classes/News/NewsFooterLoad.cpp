/*
 * Guards the footer load with one flag that stands both for a load under way and for every row
 * being shown.
 */
#include "Classes/News/NewsFooterLoad.h"

void NewsFooterLoad::attach(std::shared_ptr<ui::TableView> table,
                            std::shared_ptr<ui::ActivityIndicatorView> spinner) {
    table_ = std::move(table);
    spinner_ = std::move(spinner);
}

bool NewsFooterLoad::pastTheEnd(const ui::ScrollView& scrollView) {
    const double bh = scrollView.bounds().height(), ch = scrollView.contentSize().height;
    // With bounds 400 high and content 1000, an offset of 605 gives 5 and counts; 604 does not.
    return bh <= ch && bh + scrollView.contentOffset().y - ch >= 5;
}

void NewsFooterLoad::start(const std::function<void()>& load) {
    if (blocked_ || !spinner_) return;
    // Set before load runs, so a nested start does nothing.
    blocked_ = true;
    spinner_->startAnimating();
    load();
    setRoomBelow(50);
}

void NewsFooterLoad::stop(bool allShown) {
    blocked_ = allShown;
    if (!spinner_) return;
    spinner_->stopAnimating();
    setRoomBelow(0);
}

void NewsFooterLoad::setRoomBelow(double height) {
    auto table = table_;
    ui::View::animate(0.2, [table, height] { table->setContentInset({0, 0, height, 0}); });
}
