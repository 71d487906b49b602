/*
 * Declares a screen that is data source and delegate of its own table and delegate of its own
 * alert. One array feeds the row count, the cells, the taps and the deletions, so a change to it
 * needs a table reload. The views are made in viewDidLoad, and their accessors return null before
 * that.
 */
#pragma once

#include <memory>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"

// The browsing history: the products looked at on the phone, newest first. A tap opens a product
// again, a swipe deletes one entry, "清除" clears them all after a question.
class HistoryListView : public IOS7ViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::AlertViewDelegate {
public:
    void viewDidLoad() override;
    void backBtn();
    void clearBtn();
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(totalArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    // Must stay equal to the cell frame's height in cellForRowAtIndexPath, whose bottom line sits
    // at 119.5.
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 120; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                            const ui::IndexPath& indexPath) override;

    const ns::Array& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<ui::View>& emptyView() const { return emptyView_; }
    const std::shared_ptr<ui::Button>& clearButton() const { return clearButton_; }

private:
    std::shared_ptr<HistoryListView> self();

    // Kept in the order it was read; the row number is the index.
    ns::Array totalArray_;
    std::shared_ptr<ui::TableView> table_;
    // A subview of the table, so it moves with the table's content.
    std::shared_ptr<ui::View> emptyView_;
    std::shared_ptr<ui::Button> clearButton_;
};
