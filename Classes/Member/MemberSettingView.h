#pragma once

#include <functional>
#include <memory>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Switch.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// The member settings ("设置"): the profile and the password change while a member is signed in,
// the push switch of the platform user who runs the client, the picture cache with its size, and
// the member's sign-out.
class MemberSettingView : public IOS7ViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate {
public:
    enum AlertTag { kClearCacheAlert = 10101, kPushOffAlert = 10102 };

    void viewDidLoad() override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override { return section == 2 ? 2 : 3; }
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // A tap on the push switch: on at once; off after the confirmation. The choice is kept (YES:
    // push on) once the person has made it, and taken back when the platform does not take it.
    void pushState();
    void logoutBtn();
    void logout();
    void clearCache();
    void reportResult();
    void backBtn();

    // The size text of the picture cache: "%.1f M".
    static std::string cacheSizeText(uint64_t bytes);

    bool pushStatus() const { return pushStatus_; }
    const std::shared_ptr<ui::Switch>& swicth() const { return swicth_; }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

private:
    std::shared_ptr<MemberSettingView> self();
    // A confirmation with "取 消" and "确 定": an alert controller from system 8 on, else an alert
    // view with the tag.
    void confirm(const std::string& message, int tag, std::function<void()> confirmed,
                 std::function<void()> cancelled);
    void choosePush(bool on);

    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<ui::Switch> swicth_;
    bool pushStatus_ = true;
};
