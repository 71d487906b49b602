/*
 * Shows the view of one child controller beneath a tab bar. setViewControllers() rebuilds the
 * children and the bar's items, select() switches between them, and both finish through
 * bottomBarVisibilityDidChange(), which places the bar and the content. With more than kMaxTabs
 * controllers, those from index 4 on are shown inside the More navigation controller, so
 * shownChild(), not selectedViewController(), tells whose view is under the bar.
 */
#include "Platform/UIKit/TabBarController.h"

#include <algorithm>

#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/SystemText.h"

namespace ui {

std::shared_ptr<TabBarController> TabBarController::create() {
    return std::make_shared<TabBarController>();
}

std::shared_ptr<TabBar> TabBarController::tabBar() {
    // Made on first use, so the bar can be configured before the view is loaded.
    if (!tabBar_) tabBar_ = TabBar::create();
    return tabBar_;
}

std::shared_ptr<NavigationController> TabBarController::moreNavigationController() {
    // The list and its navigation controller are made together, once; the list stays at the root
    // of each stack set here.
    if (!moreNav_) {
        moreList_ = std::make_shared<MoreListController>();
        moreList_->setTitle(systemText(SystemText::More));
        moreNav_ = NavigationController::create(moreList_);
        moreNav_->tabBarItem().title = systemText(SystemText::More);
    }
    return moreNav_;
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    // Null for an empty list, where selected_ is 0 and so not below the size.
    return selected_ < controllers_.size() ? controllers_[selected_] : nullptr;
}

std::shared_ptr<ViewController> TabBarController::shownChild() const {
    // With seven controllers, index 5 gives the More controller and index 3 the controller itself.
    if (usesMore() && selected_ >= kMaxTabs - 1) return moreNav_;
    return selectedViewController();
}

std::vector<std::shared_ptr<ViewController>> TabBarController::appearingChildren() const {
    auto shown = shownChild();
    if (!shown) return {};
    return {shown};
}

void TabBarController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                          bool) {
    // Read before controllers_ changes, since the answer depends on its size.
    auto oldShown = shownChild();
    bool onScreen = isViewLoaded() && isAppearing();
    if (onScreen && oldShown) oldShown->beginAppearanceTransition(false, false);
    if (oldShown && oldShown->isViewLoaded()) oldShown->view()->removeFromSuperview();
    if (onScreen && oldShown) oldShown->endAppearanceTransition();
    // Walks a copy, because removing a child may change the list being walked.
    for (auto& c : std::vector<std::shared_ptr<ViewController>>(childViewControllers()))
        c->removeFromParentViewController();
    // Empties the More stack down to its list, so a controller that now gets its own tab is not
    // left in it.
    if (moreNav_) moreNav_->setViewControllers({moreList_});
    controllers_.clear();
    for (auto& c : controllers) {
        // Nulls and repeats are dropped: {a, null, b, a} becomes {a, b}, and all indexes refer to
        // this shorter list.
        if (c && std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end())
            controllers_.push_back(c);
    }
    if (usesMore()) {
        moreNavigationController();
        for (size_t i = 0; i < kMaxTabs - 1; ++i) addChildViewController(controllers_[i]);
        addChildViewController(moreNav_);
    } else {
        for (auto& c : controllers_) addChildViewController(c);
    }
    // Keeps the selected position if it still exists; index 4 with three controllers becomes 2.
    selected_ = controllers_.empty() ? 0 : std::min(selected_, controllers_.size() - 1);
    selected_ = std::min(selected_, controllers_.empty() ? size_t{0} : controllers_.size() - 1);
    if (usesMore() && selected_ >= kMaxTabs - 1) {
        // The list lies under the selected controller, so going back from it reaches the list.
        std::vector<std::shared_ptr<ViewController>> stack{moreList_, controllers_[selected_]};
        moreNav_->setViewControllers(stack);
    }
    updateItems();
    if (auto shown = shownChild(); shown && isViewLoaded()) {
        // Below the bar, which updateItems() has created by now, so the content never covers it.
        view()->insertSubviewBelowSubview(shown->view(), tabBar_);
        if (onScreen) {
            shown->beginAppearanceTransition(true, false);
            shown->endAppearanceTransition();
        }
    }
    bottomBarVisibilityDidChange();
}

void TabBarController::updateItems() {
    std::vector<TabBarItem> items;
    // With seven controllers the bar gets four items and More, and the other three titles go to
    // the list.
    size_t onBar = usesMore() ? kMaxTabs - 1 : controllers_.size();
    for (size_t i = 0; i < onBar; ++i) items.push_back(controllers_[i]->tabBarItem());
    if (usesMore()) {
        items.push_back(moreNav_->tabBarItem());
        std::vector<std::string> titles;
        for (size_t i = kMaxTabs - 1; i < controllers_.size(); ++i)
            titles.push_back(controllers_[i]->tabBarItem().title);
        // Weak, because this controller owns the list and the bar, whose closures would otherwise
        // keep it alive. shared_from_this() needs the controller to be held by a shared_ptr, as
        // create() does.
        std::weak_ptr<TabBarController> weak = std::static_pointer_cast<TabBarController>(shared_from_this());
        moreList_->showItems(titles, [weak](size_t i) {
            // Row 0 of the list is controller 4, as the first four have tabs.
            if (auto tab = weak.lock()) tab->select(i + kMaxTabs - 1, true);
        });
    }
    std::weak_ptr<TabBarController> weak = std::static_pointer_cast<TabBarController>(shared_from_this());
    tabBar()->showItems(items, [weak](size_t i) {
        auto tab = weak.lock();
        if (!tab) return;
        if (tab->usesMore() && i == kMaxTabs - 1) {
            // The More tab shows its list.
            tab->select(kMaxTabs - 1, true);
            // Popped after select(), which may have just put a controller on top of the list.
            tab->moreNav_->popToRootViewController(false);
            return;
        }
        tab->select(i, true);
    });
    // An index inside More marks the More button: min(6, 4) is 4.
    tabBar_->setSelectedItem(std::min(selected_, onBar));
}

void TabBarController::setSelectedIndex(size_t index) {
    // Selection from code neither asks nor tells the delegate.
    select(index, false);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(controllers_.begin(), controllers_.end(), controller);
    // A controller that is not in the list is ignored.
    if (it != controllers_.end()) select(static_cast<size_t>(it - controllers_.begin()), false);
}

void TabBarController::select(size_t index, bool byTap) {
    if (index >= controllers_.size()) return;
    auto target = controllers_[index];
    if (byTap) {
        // A refusal must come before any state changes, so that nothing has to be undone.
        if (auto d = delegate_.lock(); d && !d->shouldSelectViewController(*this, *target)) return;
    }
    auto oldShown = shownChild();
    size_t old = selected_;
    selected_ = index;
    bool viaMore = usesMore() && index >= kMaxTabs - 1;
    if (viaMore && old != index) {
        std::vector<std::shared_ptr<ViewController>> stack{moreList_, target};
        moreNav_->setViewControllers(stack);
    }
    auto newShown = shownChild();
    // Two controllers inside More share one shown child, so moving between them changes the
    // navigation stack and swaps no views here.
    if (oldShown != newShown && isViewLoaded()) {
        bool onScreen = isAppearing();
        bool settled = hasAppeared();
        // Loads the new view before its appearance transition begins.
        if (newShown && onScreen) newShown->view();
        if (onScreen && oldShown) oldShown->beginAppearanceTransition(false, false);
        if (onScreen && newShown) newShown->beginAppearanceTransition(true, false);
        if (oldShown && oldShown->isViewLoaded()) oldShown->view()->removeFromSuperview();
        if (newShown) view()->insertSubviewBelowSubview(newShown->view(), tabBar_);
        layoutContent();
        if (onScreen && oldShown) oldShown->endAppearanceTransition();
        // Depends on settled, not onScreen: if this controller has not finished appearing, the new
        // child gets its begin here but no end.
        if (settled && newShown) newShown->endAppearanceTransition();
    }
    tabBar()->setSelectedItem(usesMore() ? std::min(index, kMaxTabs - 1) : index);
    bottomBarVisibilityDidChange();
    if (byTap) {
        if (auto d = delegate_.lock()) d->didSelectViewController(*this, *target);
    }
}

void TabBarController::bottomBarVisibilityDidChange() {
    bool hide = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(shownChild())) {
        // Any controller on the stack can hide the bar, not just the top one, so it stays hidden
        // while more are pushed above.
        for (auto& vc : nav->viewControllers()) hide = hide || vc->hidesBottomBarWhenPushed();
    }
    hiddenByPush_ = hide;
    layoutContent();
}

void TabBarController::loadView() {
    auto container = std::make_shared<ContainerView>(Screen::main().bounds());
    std::weak_ptr<TabBarController> weak = std::static_pointer_cast<TabBarController>(shared_from_this());
    container->setLayout([weak] {
        if (auto tab = weak.lock()) tab->layoutContent();
    });
    setView(container);
    container->addSubview(tabBar());
    // Index 0 puts the content behind the bar added just before.
    if (auto shown = shownChild()) container->insertSubview(shown->view(), 0);
    layoutContent();
}

void TabBarController::layoutContent() {
    // setViewControllers() can get here before the view is loaded; there is nothing to place then.
    if (!isViewLoaded() || !tabBar_) return;
    Rect b = view()->bounds();
    // A controller that hides the bottom bar moves the bar below the screen.
    double barY = hiddenByPush_ ? b.height() : b.height() - TabBar::kHeight;
    tabBar_->setFrame({0, barY, b.width(), TabBar::kHeight});
    auto shown = shownChild();
    if (!shown || !shown->isViewLoaded()) return;
    bool extended = (shown->edgesForExtendedLayout() & RectEdgeBottom) && tabBar_->isTranslucent();
    Rect content = b;
    // On a 568-point view the content is 519 high; it keeps all 568 when it extends under a
    // translucent bar or the bar is hidden.
    if (!extended && !hiddenByPush_) content.size.height -= TabBar::kHeight;
    shown->view()->setFrame(content);
}

}  // namespace ui
