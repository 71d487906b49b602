/*
 * Manages a controller's view, its place in a tree of containers, modal presentation and the
 * appearance callbacks. Modal links are kept between outermost containers, so presenting and
 * dismissing first climb the parents. Both wrap their changes to the window in
 * beginAppearanceTransition and endAppearanceTransition, so the will- callbacks come before the
 * old view goes and the did- callbacks after. Ownership runs downwards: children_ and presented_
 * are strong, parent_ and presenting_ weak.
 */
#include "Platform/UIKit/ViewController.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/Window.h"

namespace ui {

ViewController::ViewController() = default;

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
    // A view given through setView beforehand skips both loadView and viewDidLoad. An override of
    // loadView must not call view() before it has set one, or it would recurse.
    if (!view_) {
        loadView();
        // Covers an override of loadView that sets no view. This path bypasses setView, hence the
        // link to the controller on the next line.
        if (!view_) view_ = View::create(Screen::main().bounds());
        view_->controller_ = weak_from_this();
        // Runs with view_ already set, so viewDidLoad can call view() without loading again.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // Cleared before the new link is made, so that setting the same view again leaves it linked.
    // In a constructor weak_from_this is still empty, and the link would be too.
    if (view_) view_->controller_.reset();
    view_ = std::move(view);
    if (view_) view_->controller_ = weak_from_this();
}

void ViewController::loadView() {
    setView(View::create(Screen::main().bounds()));
}

void ViewController::setTitle(std::string t) {
    title_ = std::move(t);
    navigationItem_.title = title_;
    tabBarItem_.title = title_;
    if (auto nav = navigationController()) nav->navigationItemsDidChange();
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    if (child->parentViewController().get() == this) return;
    // Leaves the former parent first, so a controller is in one children_ list at a time.
    child->removeFromParentViewController();
    children_.push_back(child);
    child->parent_ = weak_from_this();
}

void ViewController::removeFromParentViewController() {
    auto parent = parentViewController();
    if (!parent) return;
    // The parent's list may hold the last strong reference; without self, the erase could destroy
    // this object before parent_ is reset.
    auto self = shared_from_this();
    std::erase(parent->children_, self);
    parent_.reset();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto tab = std::dynamic_pointer_cast<TabBarController>(p)) return tab;
    }
    return nullptr;
}

// Follows parents only, not presenters; a controller without a parent is its own outermost.
std::shared_ptr<ViewController> ViewController::outermost() {
    auto vc = shared_from_this();
    while (auto p = vc->parentViewController()) vc = p;
    return vc;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    auto vc = std::const_pointer_cast<ViewController>(shared_from_this())->outermost();
    return vc->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    auto vc = std::const_pointer_cast<ViewController>(shared_from_this())->outermost();
    return vc->presenting_.lock();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    auto presenter = outermost();
    // Checks isViewLoaded first so that asking for the window doesn't load a view. Without a
    // window nothing is presented, and the completion is dropped too.
    auto window = presenter->isViewLoaded() ? presenter->view_->window() : nullptr;
    if (!window) return;
    // A controller whose view was placed by hand inside another view presents from the window's
    // root controller (or the controller that covers the window now).
    if (presenter->view_->superview() != window) {
        presenter = window->rootViewController();
        while (presenter && presenter->presented_) presenter = presenter->presented_;
        if (!presenter || !presenter->isViewLoaded() || presenter->view_->superview() != window) return;
    }
    // As on the platform: one presentation at a time.
    if (!controller || controller == presenter || presenter->presented_ || controller->presenting_.lock() ||
        controller->parentViewController())
        return;
    // Linked before controller->view() below, so a viewDidLoad that runs there can already see its
    // presenter.
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    bool covers = controller->presentationStyle_ == ModalPresentationStyle::FullScreen;
    auto view = controller->view();
    view->setFrame(window->bounds());
    window->addSubview(view);
    if (covers) presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    if (covers) {
        const auto& siblings = window->subviews();
        // Remembers the place for dismissal. With window subviews A, B and then the new C,
        // presenter A stores 0 and leaves B, C.
        presenter->windowIndex_ = static_cast<size_t>(
            std::find(siblings.begin(), siblings.end(), presenter->view_) - siblings.begin());
        presenter->view_->removeFromSuperview();
    }
    if (covers) presenter->endAppearanceTransition();
    controller->endAppearanceTransition();
    if (auto alert = std::dynamic_pointer_cast<Alert>(controller)) Application::shared().alertShown(alert);
    if (completion) ns::RunLoop::main().post(std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    auto target = outermost();
    // If A presents B and B presents C, a call on A removes B and C, while a call on B or on C
    // removes only C.
    if (!target->presented_) {
        // A presented controller that presents nothing asks its presenter to dismiss it.
        target = target->presenting_.lock();
        if (!target) return;
    }
    // Everything above target goes; only the top one is seen leaving.
    std::vector<std::shared_ptr<ViewController>> chain;
    // The strong references in chain keep these controllers alive while the presented_ links that
    // own them are cut below, until their last callbacks have run.
    for (auto p = target->presented_; p; p = p->presented_) chain.push_back(p);
    auto top = chain.back();
    auto window = top->isViewLoaded() ? top->view_->window() : nullptr;
    auto targetView = target->view();
    // True when a full-screen presentation took the presenter's view out; under an
    // over-full-screen one it is still in the window.
    if (window && targetView->superview() != window) {
        // Views put into the window over the presenter (floating buttons) stay over it.
        const auto& siblings = window->subviews();
        const auto below =
            static_cast<size_t>(std::find(siblings.begin(), siblings.end(), top->view_) - siblings.begin());
        // Capped at the position of the top view, so the presenter returns beneath it even if
        // other views have left the window. With B, C in the window, a stored 0 and C at 1, the
        // presenter goes in at 0, giving A, B, C.
        window->insertSubview(targetView, std::min(target->windowIndex_, below));
    }
    top->beginAppearanceTransition(false, animated);
    // Does nothing for a presenter that stayed shown, as it is already appearing; the matching end
    // call below then returns early as well.
    target->beginAppearanceTransition(true, animated);
    for (auto& p : chain) {
        if (p->isViewLoaded()) p->view_->removeFromSuperview();
        p->presented_.reset();
        p->presenting_.reset();
    }
    target->presented_.reset();
    top->endAppearanceTransition();
    target->endAppearanceTransition();
    // Controllers between target and top that were still shown, under an over-full-screen one,
    // hear their disappearance here, unanimated. Those covered by a full-screen one heard it when
    // they were covered.
    for (auto& p : chain) {
        if (p != top && p->isAppearing()) {
            p->beginAppearanceTransition(false, false);
            p->endAppearanceTransition();
        }
    }
    if (completion) ns::RunLoop::main().post(std::move(completion));
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Keeps this controller alive in case a callback drops the last other reference to it.
    auto self = shared_from_this();
    // The opposite direction is accepted halfway: after WillAppear, a begin with false moves to
    // WillDisappear, and viewDidAppear is not called.
    if (appearing == isAppearing()) return;
    transitionAnimated_ = animated;
    // Set before the callbacks, so a repeated begin from inside one returns at the check above.
    appearance_ = appearing ? Appearance::WillAppear : Appearance::WillDisappear;
    if (appearing) {
        // Loads the view if needed, so viewDidLoad comes before viewWillAppear.
        view();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // The list is returned by value, so callbacks may add or remove children without disturbing
    // the loop.
    for (auto& child : appearingChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto self = shared_from_this();
    if (appearance_ == Appearance::WillAppear) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(transitionAnimated_);
    } else if (appearance_ == Appearance::WillDisappear) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(transitionAnimated_);
    } else {
        // No transition is open, so neither this controller nor its children are told anything.
        return;
    }
    for (auto& child : appearingChildren()) child->endAppearanceTransition();
}

}  // namespace ui
