#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/ContainerView.h"
#include "Platform/UIKit/MoreListController.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TabBar.h"
#include "Platform/UIKit/TabBarControllerDelegate.h"

namespace ui {

// Shows one of its controllers over a 49-point tab bar. With more than five, the bar holds four
// and "More", whose navigation controller lists the rest and shows the one chosen.
class TabBarController : public ViewController {
public:
    static constexpr size_t kMaxTabs = 5;
    static std::shared_ptr<TabBarController> create();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated = false);
    size_t selectedIndex() const { return selected_; }
    void setSelectedIndex(size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBar> tabBar();
    std::shared_ptr<NavigationController> moreNavigationController();
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> d) { delegate_ = std::move(d); }

    // A navigation controller inside changed its stack (controllers that hide the bottom bar).
    void bottomBarVisibilityDidChange();
    // Whether the bar is moved off screen for a controller that hides the bottom bar.
    bool isTabBarHiddenByPush() const { return hiddenByPush_; }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearingChildren() const override;

private:
    // The child that shows the selected controller (itself, or the More navigation controller).
    std::shared_ptr<ViewController> shownChild() const;
    bool usesMore() const { return controllers_.size() > kMaxTabs; }
    void select(size_t index, bool byTap);
    void updateItems();
    void layoutContent();

    std::vector<std::shared_ptr<ViewController>> controllers_;
    size_t selected_ = 0;
    std::shared_ptr<TabBar> tabBar_;
    std::shared_ptr<NavigationController> moreNav_;
    std::shared_ptr<MoreListController> moreList_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
    bool hiddenByPush_ = false;
};

}  // namespace ui
