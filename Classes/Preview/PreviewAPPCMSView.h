#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Classes/Preview/PreviewListPaging.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The order groups of one built app (business.ws orderGroupList), the entry to its shop orders:
// a row per group, marked while the group holds orders not yet handled; a row opens the group's
// order list.
class PreviewAPPCMSView : public IOS7ViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public RVRefreshDataPromptView2Delegate {
public:
    // The app record of the app list (its id and name are read).
    void setAppDict(ns::Value app) { appDict_ = std::move(app); }
    const ns::Value& appDict() const { return appDict_; }

    void viewDidLoad() override;

    void refreshData() override;
    // One orderGroupList request on a worker; its reply counts only for the load generation it was
    // sent in.
    void loadData(long long generation);
    void loadSubViews();
    void reloadTable();
    void backBtn();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    const ns::Array& groupArray() const { return groupArray_; }
    const std::shared_ptr<ui::TableView>& appListTable() const { return appListTable_; }
    const std::shared_ptr<RVRefreshDataPromptView2>& refreshView() const { return paging_.refreshView(); }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

private:
    std::shared_ptr<PreviewAPPCMSView> self();
    void buildLayout();
    void applyReply(const std::optional<ns::Value>& reply, long long generation);

    ns::Value appDict_;
    ns::Array groupArray_;
    PreviewListPaging paging_{PreviewListPaging::kWholeList};

    std::shared_ptr<ui::TableView> appListTable_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
