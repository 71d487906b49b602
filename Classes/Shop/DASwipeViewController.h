#pragma once

#include <memory>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ContextMenuCell.h"
#include "Platform/UIKit/TableView.h"

// A screen whose table rows have swipe-out menus. While a row's menu is open the table does not
// scroll and a transparent overlay over the screen takes every touch: a touch on the open row's menu
// buttons goes to them, any other (the row's own content too) closes the menu and goes no further.
class DASwipeViewController : public IOS7ViewController,
                              public ui::TableViewDataSource,
                              public RefreshHeaderTableDelegate,
                              public ui::ContextMenuCellDelegate,
                              public RVRefreshDataPromptView3Delegate {
public:
    void viewDidLoad() override;

    void contextMenuWillShow(ui::ContextMenuCell&) override { customEditingAnimationInProgress_ = true; }
    void contextMenuDidShow(ui::ContextMenuCell& cell) override;
    void contextMenuWillHide(ui::ContextMenuCell&) override { customEditingAnimationInProgress_ = true; }
    void contextMenuDidHide(ui::ContextMenuCell& cell) override;
    bool shouldShowMenuOptionsView(ui::ContextMenuCell&) override {
        return customEditing_ && !customEditingAnimationInProgress_;
    }
    void deleteButtonTapped(ui::ContextMenuCell& cell) override;

    bool customEditing() const { return customEditing_; }
    std::shared_ptr<ui::ContextMenuCell> cellDisplayingMenuOptions() const {
        return cellDisplayingMenuOptions_.lock();
    }
    const std::shared_ptr<ui::View>& overlayView() const { return overlayView_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busyIndicator() const { return dicView_; }

    // Closes the open menu (animated); the menu state goes off when it has closed.
    void hideMenuOptionsAnimated();

protected:
    void setCustomEditing(bool editing);

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;

private:
    std::weak_ptr<ui::ContextMenuCell> cellDisplayingMenuOptions_;
    std::shared_ptr<ui::View> overlayView_;
    bool customEditing_ = false;
    bool customEditingAnimationInProgress_ = false;
};
