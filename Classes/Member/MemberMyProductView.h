#pragma once

#include <memory>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// "我的购物": the member's shop screens in one list (orders, cart, browsing history, favourite
// products, product comments, delivery addresses). "商品评价" carries the number of bought products
// waiting for a comment (cms.ws commentByUser), fetched at every appearance.
class MemberMyProductView : public IOS7ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadData();
    void myTableViewReloadData();

    int numberOfSectionsInTableView(ui::TableView& tableView) override { return 3; }
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void orderListView();
    void shopCartListView();
    void historyListView();
    void productFavorListView();
    void productCommentCenterView();
    void addressListView();
    void backBtn();

    const ns::Array& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }

private:
    std::shared_ptr<MemberMyProductView> self();
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<ui::TableView> myTableView_;
    ns::Array totalArray_;
};
