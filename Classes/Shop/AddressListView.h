/*
 * Declares a screen that serves its own table as data source and delegate and also answers the
 * refresh header. The table's shape follows from totalArray_ alone: the row count, the row heights
 * and the cells all assume one leading add row before the addresses.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The member's delivery addresses as a function page: an add row that opens the add form, then one
// panel per address that opens its detail. Reloaded each time it is about to appear.
class AddressListView : public IOS7ViewController,
                        public ui::TableViewDataSource,
                        public RefreshHeaderTableDelegate,
                        public RVRefreshDataPromptView3Delegate {
public:
    static constexpr double kAddRowHeight = 70;
    // Holds the 140-point panel of an address cell plus 10 points of space below it; the two
    // values have to change together.
    static constexpr double kAddressRowHeight = 150;

    ~AddressListView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refreshData() override;
    void addAddressBtn();
    void backBtn();

    // The extra row is the add row, so an empty address list still shows one row.
    int numberOfRowsInSection(ui::TableView&, int) override {
        return static_cast<int>(totalArray_.size()) + 1;
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override {
        return indexPath.row == 0 ? kAddRowHeight : kAddressRowHeight;
    }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    const std::vector<ns::Value>& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busyIndicator() const { return dicView_; }

private:
    std::shared_ptr<AddressListView> self();
    // Unset records mean that no reply came, and the current rows stay; an empty vector empties
    // the list.
    void reloadTable(const std::optional<std::vector<ns::Value>>& records);
    std::shared_ptr<ui::TableViewCell> addRow();

    // Entry i is shown in row i + 1. Replaced as a whole by reloadTable, which reloads the table
    // right afterwards so that rows and entries keep matching.
    std::vector<ns::Value> totalArray_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
