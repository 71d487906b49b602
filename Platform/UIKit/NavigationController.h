#pragma once

#include <cstdint>

#include <memory>
#include <vector>

#include "Platform/UIKit/ContainerView.h"
#include "Platform/UIKit/NavigationBar.h"
#include "Platform/UIKit/ViewController.h"

namespace ui {

// A stack of controllers showing the top one under a 44-point bar (when shown). Pushing and
// popping run the appearance callbacks as the platform does: the leaving controller's
// viewWillDisappear, the arriving one's viewWillAppear, then viewDidDisappear, viewDidAppear.
class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);
    // An animated push or pop on screen slides for this long; the stand-in shows its end at once
    // and records it among the views' animations under kTransitionName.
    static constexpr double kTransitionDuration = 0.35;
    static constexpr const char* kTransitionName = "UINavigationControllerTransition";

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The top controller, or what is presented over the navigation controller.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Empty when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    // The controllers taken off, bottom first; empty when controller is not in the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>& controller, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    std::shared_ptr<NavigationBar> navigationBar();

    // The top controller's navigation item or title changed.
    void navigationItemsDidChange();
    // Where a top controller's view goes in the navigation controller's view.
    Rect contentFrame(const ViewController& top);

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearingChildren() const override;

private:
    // Shows to in place of from, with the appearance callbacks when on screen.
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                    bool animated);
    // Counts transitions, so that one can tell when a callback it ran started another.
    uint64_t transitions_ = 0;
    void layoutContent();
    void stackDidChange();

    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
};

}  // namespace ui
