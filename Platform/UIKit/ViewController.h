#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/NavigationItem.h"
#include "Platform/UIKit/TabBarItem.h"
#include "Platform/UIKit/View.h"

namespace ui {

class NavigationController;
class TabBarController;

enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1u << 0,
    RectEdgeLeft = 1u << 1,
    RectEdgeBottom = 1u << 2,
    RectEdgeRight = 1u << 3,
    RectEdgeAll = 15,
};

enum class ModalPresentationStyle { FullScreen = 0, OverFullScreen = 5 };

// Owns a view (loaded on first use) and hears when it appears and disappears.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded through loadView and viewDidLoad on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void didReceiveMemoryWarning() {}

    const std::string& title() const { return title_; }
    void setTitle(std::string t);
    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool h) { hidesBottomBarWhenPushed_ = h; }
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }

    // Containment.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    // The nearest navigation / tab bar controller among the ancestors.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Modal presentation over the window: the presented controller's view covers the window.
    // A controller inside a container presents from the outermost container. The completion
    // runs on the main queue.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = nullptr);
    // Dismisses what this controller (or its container) presented; called on a presented
    // controller that presents nothing, it dismisses that controller.
    void dismissViewController(bool animated, std::function<void()> completion = nullptr);
    std::shared_ptr<ViewController> presentedViewController() const;
    // Over full screen, the presenter stays shown (and hears nothing) under the presented view.
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle s) { presentationStyle_ = s; }
    std::shared_ptr<ViewController> presentingViewController() const;

    // Appearance: begin runs the will- callbacks, end the did- callbacks, on this controller
    // and on the children that appear with it. Repeated calls in the same direction do nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // Whether the view is on screen or on its way there.
    bool isAppearing() const {
        return appearance_ == Appearance::WillAppear || appearance_ == Appearance::Appeared;
    }

protected:
    // The children whose appearance follows this controller's (all children by default).
    virtual std::vector<std::shared_ptr<ViewController>> appearingChildren() const { return children_; }
    bool hasAppeared() const { return appearance_ == Appearance::Appeared; }

private:
    enum class Appearance { Disappeared, WillAppear, Appeared, WillDisappear };
    std::shared_ptr<ViewController> outermost();

    std::shared_ptr<View> view_;
    std::string title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    unsigned edgesForExtendedLayout_ = RectEdgeAll;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    // Where this controller's view lay among the window's subviews when a full-screen presentation
    // took it away: dismissal puts it back there, under the views that lay above it.
    size_t windowIndex_ = 0;
    Appearance appearance_ = Appearance::Disappeared;
    bool transitionAnimated_ = false;
};

}  // namespace ui
