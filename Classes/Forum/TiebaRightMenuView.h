/*
 * Presents a fixed table of two sections, three rows and two, inside a side drawer and turns taps
 * into screens or a cache clearing. The object is data source, delegate and drawer client at once,
 * so the drawer's calls, the table's calls and the message notifications all meet in its few
 * fields. It must be owned by a shared_ptr before viewDidLoad runs, since it hands itself to the
 * table through shared_from_this.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/DrawerClient.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// The forum's drawer menu: the member's topics, collections and browsing history, his messages with
// the count of new ones, and emptying the picture cache with its size.
class TiebaRightMenuView : public IOS7ViewController,
                           public DrawerClient,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    // initWithInfo:
    explicit TiebaRightMenuView(std::shared_ptr<TiebaInfo> info);
    // Ends the notification subscription that the constructor began.
    ~TiebaRightMenuView() override;
    const std::shared_ptr<TiebaInfo>& info() const { return info_; }

    // The row height also centres the cache size, and the width also sizes the selection
    // highlight, so a change here moves those too.
    static constexpr double kWidth = 260, kRowHeight = 49, kHeaderHeight = 25;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Replaces the stored count instead of adding to it.
    void updateNewMessageShow(const std::string& count);
    void clearCache();

    void drawerControllerWillOpen(SideDrawerController& drawer) override;
    void drawerControllerDidOpen(SideDrawerController& drawer) override;
    void drawerControllerWillClose(SideDrawerController& drawer) override;
    void drawerControllerDidClose(SideDrawerController& drawer) override;

    int numberOfSectionsInTableView(ui::TableView& table) override { return 2; }
    // These counts must agree with the titles table and with the branches in
    // didSelectRowAtIndexPath; a new row needs all three changed.
    int numberOfRowsInSection(ui::TableView& table, int section) override { return section == 0 ? 3 : 2; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
    double heightForHeaderInSection(ui::TableView&, int) override { return kHeaderHeight; }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

    const std::optional<std::string>& messageCount() const { return messageCount_; }
    const std::shared_ptr<ui::TableView>& menuTableView() const { return menuTableView_; }

private:
    // Accepts null, which only closes the drawer.
    void open(const std::shared_ptr<ui::ViewController>& screen);
    void reportResult(bool emptied);

    // Must not be null: selecting a row dereferences it.
    std::shared_ptr<TiebaInfo> info_;
    // Empty until the first notification, which differs from a count that has arrived and holds
    // nothing new.
    std::optional<std::string> messageCount_;
    // Null until viewDidLoad.
    std::shared_ptr<ui::TableView> menuTableView_;
};
