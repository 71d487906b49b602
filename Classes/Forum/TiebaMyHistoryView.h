/*
 * Declares a controller that is its own table's data source and delegate, answering both from one
 * array of history entries. The table exists only after viewDidLoad, so loadHistoryData must not
 * be called earlier.
 */
#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// A forward declaration is enough, as the header only holds and passes shared pointers to the
// cell.
class TiebaMyHistoryCell;

// The topics the member opened ("浏览历史"), newest first, read anew at every appearance: a row
// opens its topic again; the bottom button empties the history once he confirmed.
class TiebaMyHistoryView : public IOS7ViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    // initWithInfo:
    explicit TiebaMyHistoryView(std::shared_ptr<TiebaInfo> info) : tiebaInfo_(std::move(info)) {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadHistoryData();
    // Only asks; the history is emptied in the alert's answer, after this call has returned.
    void clearAllBtn();
    void backBtn();

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

    const ns::Array& historyArray() const { return historyArray_; }
    const std::shared_ptr<ui::TableView>& historyTableView() const { return table_; }
    const std::shared_ptr<ui::Button>& clearButton() const { return clearBtn_; }

private:
    // Fills the cell for that row and returns the same pointer, for display and measuring alike.
    std::shared_ptr<TiebaMyHistoryCell> fill(std::shared_ptr<TiebaMyHistoryCell> cell, int row);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    // A copy of the stored entries; a row number is an index into it, so replace it only together
    // with a table reload.
    ns::Array historyArray_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Button> clearBtn_;
    // Null until the first height is asked for.
    std::shared_ptr<TiebaMyHistoryCell> sizingCell_;
};
