#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"
#include "Classes/Shop/TempOrderPayCell.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

class ShopCartListView;

// The order confirmation: the temporary orders the platform split by seller, each with its lines,
// totals, pay type and note, the delivery address, and the commit of them all.
class TempOrderListView : public IOS7ViewController,
                          public ui::TableViewDataSource,
                          public RefreshHeaderTableDelegate,
                          public RVRefreshDataPromptView3Delegate,
                          public TipsStringChange {
public:
    void viewDidLoad() override;

    void setShopCartListView(std::weak_ptr<ShopCartListView> cart) { shopCartListView_ = std::move(cart); }
    std::shared_ptr<ShopCartListView> shopCartListView() const { return shopCartListView_.lock(); }
    // The delivery address picked in the address list, and the redraw after it.
    void setContactDict(const ns::Value& contact) { contactDict_ = contact; }
    void tableViewReloadTable();

    void refreshData() override;
    void commitBtn();
    void backBtn();
    void tipsStringChange(long row, const std::string& text) override;
    void payTypeChange(long row, int type) override;

    int numberOfSectionsInTableView(ui::TableView&) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForHeaderInSection(ui::TableView&, int) override { return 0; }
    double heightForFooterInSection(ui::TableView&, int) override { return 0; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    const std::vector<ns::Value>& totalArray() const { return totalArray_; }
    const ns::Value& dataDict() const { return dataDict_; }
    const std::optional<ns::Value>& contactDict() const { return contactDict_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<ui::Label>& totalLabel() const { return totalLabel_; }
    const std::shared_ptr<ui::View>& splitNotice() const { return splitNotice_; }

private:
    std::shared_ptr<TempOrderListView> self();
    void reloadTable(const std::optional<ns::Value>& reply);
    // The address the orders go to: the picked one, else the reply's default.
    ns::Value contact() const;
    void commit();

    ns::Value dataDict_;
    std::vector<ns::Value> totalArray_;
    std::optional<ns::Value> contactDict_;
    std::vector<std::string> refusedIds_;
    // The member's note and pay choice by temporary order id, kept across reloads.
    std::map<std::string, ns::Value> inputs_;
    std::weak_ptr<ShopCartListView> shopCartListView_;
    bool committing_ = false;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::View> splitNotice_;
    std::shared_ptr<ui::Label> totalLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
