#pragma once

#include <memory>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// The system notices ("系统通知"): a card for each push message received since the client started,
// oldest first; a touched card opens the message's page.
class SystemInfoView : public IOS7ViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate {
public:
    void viewDidLoad() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void backBtn();

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    std::shared_ptr<ui::TableView> tableView_;
};
