/*
 * Treats the child controllers as a stack whose last entry is on show. A change of top goes
 * through transition, which swaps the views and runs the appearance callbacks; stackDidChange then
 * refreshes the bar and informs an enclosing tab bar controller. Before the view is loaded only
 * the stack changes, and loadView later picks up whatever is on top. Callbacks may push or pop
 * again, so transition numbers its runs to notice when a nested one has taken over.
 */
#include "Platform/UIKit/NavigationController.h"

#include <algorithm>

#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/SystemText.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/Window.h"

namespace ui {

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>();
    if (root) nav->addChildViewController(root);
    return nav;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    const auto& stack = childViewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearingChildren() const {
    auto top = topViewController();
    if (!top) return {};
    return {top};
}

// Made on first request, so the bar can be styled before the view loads; loadView then adds this
// same bar.
std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    if (!bar_) bar_ = NavigationBar::create();
    return bar_;
}

void NavigationController::loadView() {
    auto container = std::make_shared<ContainerView>(Screen::main().bounds());
    // Weak, because the controller holds the container and a strong reference in its layout
    // closure would keep both alive for good.
    std::weak_ptr<NavigationController> weak =
        std::static_pointer_cast<NavigationController>(shared_from_this());
    container->setLayout([weak] {
        if (auto nav = weak.lock()) nav->layoutContent();
    });
    setView(container);
    // This call also makes sure bar_ exists, which layoutContent and navigationItemsDidChange rely
    // on without checking.
    container->addSubview(navigationBar());
    // Index 0 puts the content beneath the bar.
    if (auto top = topViewController()) container->insertSubview(top->view(), 0);
    layoutContent();
    navigationItemsDidChange();
}

// The whole bounds when the bar is hidden, or when it is translucent and the controller extends
// under the top edge; otherwise the part below the bar. In a 320 by 480 view with the bar's frame
// from y 20 to 64, that part starts at 64 and is 416 high.
Rect NavigationController::contentFrame(const ViewController& top) {
    Rect b = view()->bounds();
    if (barHidden_ || !bar_) return b;
    bool extended = (top.edgesForExtendedLayout() & RectEdgeTop) && bar_->isTranslucent();
    if (extended) return b;
    double y = bar_->frame().maxY();
    return {b.x(), b.y() + y, b.width(), b.height() - y};
}

void NavigationController::layoutContent() {
    // There may be no bar before loading. A hidden flag set that early is kept in barHidden_ and
    // applied when loadView lays out.
    if (!isViewLoaded()) return;
    auto v = view();
    Rect b = v->bounds();
    // Below the status bar when the bar sits at the top of the window.
    double top = 0;
    if (!Application::shared().isStatusBarHidden() && v->window() &&
        v->convertPointToView({0, 0}, nullptr).y <= 0)
        top = Screen::kStatusBarHeight;
    bar_->setHidden(barHidden_);
    // Must come before the content is placed, since contentFrame reads the bar's lower edge.
    bar_->setFrame({0, top, b.width(), NavigationBar::kHeight});
    if (auto topVC = topViewController(); topVC && topVC->isViewLoaded())
        topVC->view()->setFrame(contentFrame(*topVC));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    barHidden_ = hidden;
    layoutContent();
}

void NavigationController::navigationItemsDidChange() {
    if (!isViewLoaded()) return;
    const auto& stack = childViewControllers();
    if (stack.empty()) return;
    auto top = stack.back();
    std::string backTitle;
    // The root gets an empty title and so no back button. With Home below Detail the button reads
    // Home; if the screen below has no title, the system's word for Back is used.
    if (stack.size() > 1) {
        const std::string& below = stack[stack.size() - 2]->navigationItem().title;
        backTitle = below.empty() ? systemText(SystemText::Back) : below;
    }
    std::weak_ptr<NavigationController> weak =
        std::static_pointer_cast<NavigationController>(shared_from_this());
    bar_->showItem(top->navigationItem(), backTitle, [weak] {
        if (auto nav = weak.lock()) nav->popViewController(true);
    });
}

// Both controllers should be children while this runs: a push adds the new one beforehand, and a
// pop removes the old ones afterwards.
void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, bool animated) {
    if (!isViewLoaded()) return;
    // If this run is number 5 and a callback pushes another screen, the counter reads 6 on return,
    // and this run leaves inserting and completing its screen to the nested one.
    const uint64_t serial = ++transitions_;
    // Both flags are read before any callback runs, so the later steps go by the state in which
    // the transition began.
    bool onScreen = isAppearing();
    bool settled = hasAppeared();
    if (animated && onScreen) {
        View::beginAnimations(kTransitionName);
        View::setAnimationDuration(kTransitionDuration);
        View::commitAnimations();
    }
    if (to && onScreen) to->view();  // loads before the callbacks, as on the platform
    if (onScreen && from) from->beginAppearanceTransition(false, animated);
    if (onScreen && to) to->beginAppearanceTransition(true, animated);
    // A screen that pushed or popped from its own loading or appearing has already handed the
    // screen to another: it must not come back on top of it.
    const bool overtaken = transitions_ != serial;
    if (from && from->isViewLoaded()) from->view()->removeFromSuperview();
    if (to && !overtaken) {
        auto v = to->view();
        // Placed directly below the bar, so the bar stays in front of the new content.
        view()->insertSubviewBelowSubview(v, bar_);
        v->setFrame(contentFrame(*to));
    }
    // Done even when overtaken, because the disappearance begun above has to be completed.
    if (onScreen && from) from->endAppearanceTransition();
    // While the navigation controller itself is still appearing, its own end completes the new top.
    if (settled && to && !overtaken) to->endAppearanceTransition();
}

void NavigationController::stackDidChange() {
    navigationItemsDidChange();
    if (auto tab = tabBarController()) tab->bottomBarVisibilityDidChange();
}

// Ignores null and a controller that already has a parent, so one screen cannot be in the stack
// twice.
void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    // A tab bar controller may be pushed too: a built app pushes its tab bars on the root stack.
    if (!controller || controller->parentViewController()) return;
    auto from = topViewController();
    addChildViewController(controller);
    transition(from, controller, animated);
    stackDidChange();
}

// The root is never popped. With A, B, C this pops to B and returns C, the last of the controllers
// taken off.
std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    const auto& stack = childViewControllers();
    if (stack.size() < 2) return nullptr;
    auto popped = popToViewController(stack[stack.size() - 2], animated);
    return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    // A copy, because the callbacks and the removals below change the list of children.
    std::vector<std::shared_ptr<ViewController>> stack = childViewControllers();
    auto it = std::find(stack.begin(), stack.end(), controller);
    // Popping to the controller already on top is also a no-op with an empty result.
    if (it == stack.end() || it + 1 == stack.end()) return {};
    // With A, B, C, D and a pop to B, this holds C and D. The transition runs from D straight to
    // B, so C gets no appearance callbacks from it.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack.end());
    auto from = stack.back();
    transition(from, controller, animated);
    for (auto& vc : popped) vc->removeFromParentViewController();
    stackDidChange();
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    const auto& stack = childViewControllers();
    if (stack.empty()) return {};
    return popToViewController(stack.front(), animated);
}

// Detaches the kept children and adds the whole list again, which puts them in the new order.
// Entries must not be null. Replacing A, B, C by A, D removes B at once, but C, the old top, stays
// a child until the transition to D has run.
void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                              bool animated) {
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> old = childViewControllers();
    for (auto& vc : old) {
        if (std::find(controllers.begin(), controllers.end(), vc) == controllers.end() && vc != from)
            vc->removeFromParentViewController();
    }
    for (auto& vc : controllers) {
        if (vc->parentViewController().get() == this) vc->removeFromParentViewController();
    }
    for (auto& vc : controllers) addChildViewController(vc);
    auto to = topViewController();
    if (from != to) {
        // from may still be a child only for the callbacks; it goes once it has left.
        if (from && std::find(controllers.begin(), controllers.end(), from) == controllers.end()) {
            transition(from, to, animated);
            from->removeFromParentViewController();
        } else {
            transition(from, to, animated);
        }
    }
    // Needed even when the top is unchanged, since a different screen below it changes the back
    // title.
    stackDidChange();
}

}  // namespace ui
