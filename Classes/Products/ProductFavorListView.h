/*
 * Declares the favourites screen, which is its own table data source and refresh delegate, so
 * table callbacks and pull-down reloads arrive at the same object. The rows live in totalArray_,
 * replaced as a whole by reloadTable; the callbacks index into it directly.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

// The signed-in member's favourite products: a swipe deletes one, a tap opens a product still on
// sale.
class ProductFavorListView : public IOS7ViewController,
                             public ui::TableViewDataSource,
                             public RefreshHeaderTableDelegate,
                             public RVRefreshDataPromptView3Delegate {
public:
    void viewDidLoad() override;
    void refreshData() override;
    // Takes the id of the favourite entry (cellId of a row), not the product id.
    void deleteRow(const std::string& favouriteId);
    void backBtn();

    // Counts the rows held, not totalNum_, which is the server's figure and may differ.
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(totalArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    // Must match the height of 110 that cellForRowAtIndexPath gives the cell frame and its
    // separator.
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 110; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                            const ui::IndexPath& indexPath) override;

    // Refers to the live list: a reload replaces its contents, so do not keep iterators or element
    // references across one.
    const std::vector<std::shared_ptr<DynamicProductCellInfo>>& totalArray() const { return totalArray_; }
    long long totalNum() const { return totalNum_; }
    const std::shared_ptr<ui::Label>& nonView() const { return nonView_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }

private:
    std::shared_ptr<ProductFavorListView> self();
    void reloadTable(const std::optional<ns::Value>& reply);

    std::vector<std::shared_ptr<DynamicProductCellInfo>> totalArray_;
    // The count reported by the last good reply; 0 from the start of a refresh until such a reply
    // comes.
    long long totalNum_ = 0;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Label> nonView_;
    // Runs during both loading and deleting. It is created in viewDidLoad, so refreshData and
    // deleteRow must not be called earlier.
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
