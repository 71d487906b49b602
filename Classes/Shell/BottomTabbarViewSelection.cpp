/*
 * Carries out the choice of a bar item, whether tapped or asked for by build. Type "0" records the
 * index in the app delegate and switches tabs, type "1" asks the root controller to load the
 * item's page, and other types do nothing.
 */
#include "Classes/Shell/BottomTabbarView.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/UIKit/TabBarController.h"

// The item index is the tab index: the navigator made one tab per item.
void BottomTabbarView::tabbarSelectedIndex(long index) {
    auto page = mainController();
    auto tabs = page ? page->tabBarController() : nullptr;
    // The page is held weakly and may be gone; the index must fit the tabs here and the items
    // below.
    if (!tabs || index < 0 || static_cast<size_t>(index) >= tabs->viewControllers().size()) return;
    if (static_cast<size_t>(index) >= tabbarInfo_->items.size()) return;
    const BottomTabbarItemInfo& item = *tabbarInfo_->items[static_cast<size_t>(index)];
    if (item.nPageType == "0") {
        appDelegate_.tab2CurSelectIndex = static_cast<int>(index);
        tabs->setSelectedIndex(static_cast<size_t>(index));
    } else if (item.nPageType == "1") {
        if (auto root = appDelegate_.rootController) root->loadFunView(item.nPageid, page);
    }
}
