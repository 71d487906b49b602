/*
 * Checks which life-cycle callbacks controllers receive, in which order, and where their views end
 * up as containers and windows change what is on screen. The logging controllers of a test share
 * one log, which is emptied between steps, so each comparison covers a single transition.
 * Navigation, tab and modal changes follow one pattern: load the incoming view if needed, announce
 * both sides, swap, then report both sides. The expected frames rest on a screen of 320 by 568
 * points with a status bar of 20.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using ui::NavigationController;
using ui::Rect;
using ui::ViewController;
using Log = std::vector<std::string>;

// Writes every life-cycle callback to a shared log as "<name> <callback>".
class LoggingController : public ViewController {
public:
    // The log is held by reference and must outlive the controller. Here it belongs to the
    // fixture, while the controllers are held by locals of the test body, which go first.
    LoggingController(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_.push_back(name_ + " load"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " didDisappear"); }

private:
    std::string name_;
    Log& log_;
};

class ControllerTest : public uikit_test::UIKitTest {
protected:
    std::shared_ptr<LoggingController> make(const std::string& name) {
        return std::make_shared<LoggingController>(name, log);
    }
    // Sets the root before showing the window, so loading and appearance land in the log together.
    // The caller gets the window to keep it alive for the test and to look at its subviews.
    std::shared_ptr<ui::Window> showRoot(const std::shared_ptr<ViewController>& root) {
        auto window = ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }
    // Hands out the lines so far and leaves the log empty, so the next call returns just what
    // happened in between. Calling it without using the result discards the lines of a setup step.
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
};

TEST_F(ControllerTest, RootControllerLoadsLazilyAndAppearsWhenTheWindowShows) {
    auto a = make("A");
    EXPECT_FALSE(a->isViewLoaded());
    auto window = ui::Window::create();
    window->setRootViewController(a);
    // Setting the root already loads its view, since the window needs it as a subview; the
    // appearance callbacks wait until the window is visible.
    EXPECT_EQ(take(), (Log{"A load"}));
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log{"A willAppear", "A didAppear"}));
    window->makeKeyAndVisible();  // already shown: no second appearance
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(a->view()->superview(), window);
    EXPECT_EQ(a->view()->frame(), (Rect{0, 0, 320, 568}));
}

// Each transition interleaves the two controllers: the leaving one hears "will" first, then the
// arriving one, and the "did" calls follow in the same order. A controller that already has its
// view, as B when C is popped, gets no second load.
TEST_F(ControllerTest, NavigationPushPopAndPopToRunTheCallbacksInThePlatformOrder) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto nav = NavigationController::create(a);
    auto window = showRoot(nav);
    EXPECT_EQ(take(), (Log{"A load", "A willAppear", "A didAppear"}));

    nav->pushViewController(b, true);  // the new controller's view loads first
    EXPECT_EQ(take(), (Log{"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));
    nav->pushViewController(c, false);
    EXPECT_EQ(take(), (Log{"C load", "B willDisappear", "C willAppear", "B didDisappear", "C didAppear"}));
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a, b, c}));
    EXPECT_EQ(c->navigationController(), nav);

    nav->pushViewController(b, false);  // already in the stack: ignored
    EXPECT_TRUE(take().empty());

    EXPECT_EQ(nav->popViewController(true), c);
    EXPECT_EQ(take(), (Log{"C willDisappear", "B willAppear", "C didDisappear", "B didAppear"}));
    EXPECT_EQ(c->navigationController(), nullptr);
    // A popped controller loses its place in both hierarchies: its link to the navigation
    // controller and its view's superview. It keeps the loaded view, so pushing it again can reuse
    // it.
    EXPECT_EQ(c->view()->superview(), nullptr);

    nav->pushViewController(c, false);
    take();
    // Popping to the root skips the controller in between.
    auto popped = nav->popToRootViewController(true);
    // The removed controllers come back in stack order, bottom first, and not in the order they
    // would be popped. B is among them but gets no callbacks, because it was not on screen.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{b, c}));
    EXPECT_EQ(take(), (Log{"C willDisappear", "A willAppear", "C didDisappear", "A didAppear"}));
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(a->view()->superview(), nav->view());

    // Requests that cannot change the stack return null or an empty list and must leave the log
    // empty as well.
    EXPECT_EQ(nav->popViewController(true), nullptr);        // the root stays
    EXPECT_TRUE(nav->popToViewController(b, true).empty());  // not in the stack
    EXPECT_TRUE(take().empty());
}

TEST_F(ControllerTest, ControllersPushedWhileOffScreenAppearWithTheirContainer) {
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    nav->pushViewController(b, false);
    EXPECT_TRUE(take().empty());  // nothing loads before the navigation controller shows
    auto window = showRoot(nav);
    EXPECT_EQ(take(), (Log{"B load", "B willAppear", "B didAppear"}));
    // A was covered before the container ever showed, so its view is still not loaded; a pop back
    // to it would be the first need for it.
    EXPECT_FALSE(a->isViewLoaded());
}

TEST_F(ControllerTest, NavigationBarTakesFortyFourPointsBelowTheStatusBarWhenShown) {
    auto a = make("A"), b = make("B");
    a->setTitle("Home");
    auto nav = NavigationController::create(a);
    auto window = showRoot(nav);
    auto bar = nav->navigationBar();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame(), (Rect{0, 20, 320, 44}));
    EXPECT_EQ(bar->titleLabel()->text(), "Home");
    // Content extends under the translucent bar by default; without the top edge it starts below.
    EXPECT_EQ(a->view()->frame(), (Rect{0, 0, 320, 568}));
    // Set before the push, so the first layout of B's view already takes it into account.
    b->setEdgesForExtendedLayout(ui::RectEdgeNone);
    nav->pushViewController(b, false);
    // The content starts at 20 + 44 = 64, below status bar and navigation bar, and keeps the
    // remaining 568 - 64 = 504 points of height.
    EXPECT_EQ(b->view()->frame(), (Rect{0, 64, 320, 504}));
    ASSERT_NE(bar->backButton(), nullptr);
    // The back button is labelled with the title of the controller underneath, not with that of
    // the one on top.
    EXPECT_EQ(bar->backButton()->currentTitle(), "Home");
    bar->backButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(nav->topViewController(), a);

    ui::Application::shared().setStatusBarHidden(true);
    // The bar is measured after a layout pass, in which it moves up by the 20 points the status
    // bar no longer takes.
    window->layoutIfNeeded();
    EXPECT_EQ(bar->frame(), (Rect{0, 0, 320, 44}));
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(bar->isHidden());
    nav->pushViewController(b, false);
    // B still refuses to extend under bars, but with both bars hidden there is nothing to stay
    // clear of, so it gets the full height.
    EXPECT_EQ(b->view()->frame(), (Rect{0, 0, 320, 568}));
}

TEST_F(ControllerTest, ModalPresentationCoversTheWindowAndDismissalRestoresThePresenter) {
    auto a = make("A"), b = make("B"), m = make("M");
    auto nav = NavigationController::create(a);
    auto window = showRoot(nav);
    nav->pushViewController(b, false);
    take();

    int presented = 0, dismissed = 0;
    b->presentViewController(m, true, [&] { ++presented; });
    // The outermost container presents; its visible child disappears with it. The presented
    // controller's view loads first.
    EXPECT_EQ(take(), (Log{"M load", "B willDisappear", "M willAppear", "B didDisappear", "M didAppear"}));
    // B asked for the presentation but its container carries it out, so M names the navigation
    // controller as its presenter. B still finds M through presentedViewController, which looks
    // beyond B itself.
    EXPECT_EQ(m->presentingViewController(), nav);
    EXPECT_EQ(b->presentedViewController(), m);
    EXPECT_EQ(m->view()->superview(), window);
    // The presenter's view leaves the window while it is covered, which is why dismissal has to
    // put it back.
    EXPECT_EQ(nav->view()->superview(), nullptr);
    EXPECT_EQ(m->view()->frame(), (Rect{0, 0, 320, 568}));
    EXPECT_EQ(presented, 0);  // the completion runs on the main queue
    loop().drain();
    EXPECT_EQ(presented, 1);

    // A second presentation while one is up is refused, as on the platform.
    auto other = make("O");
    // The refused request drops its completion too: the count stays at 1 after the queue has run,
    // and the view of the refused controller is never loaded.
    nav->presentViewController(other, false, [&] { ++presented; });
    loop().drain();
    EXPECT_EQ(presented, 1);
    EXPECT_FALSE(other->isViewLoaded());

    // The presented controller dismisses itself.
    m->dismissViewController(true, [&] { ++dismissed; });
    // B, the visible child, gets the appearance callbacks again, though the navigation
    // controller's view is the one that returns to the window.
    EXPECT_EQ(take(), (Log{"M willDisappear", "B willAppear", "M didDisappear", "B didAppear"}));
    EXPECT_EQ(nav->view()->superview(), window);
    EXPECT_EQ(m->view()->superview(), nullptr);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    // Both directions of the link are cleared, so a new presentation is not mistaken for a second
    // one.
    EXPECT_EQ(m->presentingViewController(), nullptr);
    loop().drain();
    EXPECT_EQ(dismissed, 1);
}

// A presentation takes the presenter's view out of the window and a dismissal puts it back. Simply
// appending it would lay it over views that used to float above it, so its place among the
// subviews matters.
TEST_F(ControllerTest, AViewFloatingOverThePresenterStaysOverItAfterTheDismissal) {
    auto a = make("A"), m = make("M");
    auto window = showRoot(a);
    auto floating = ui::View::create({0, 300, 28, 77});
    window->addSubview(floating);
    a->presentViewController(m, false);
    m->dismissViewController(false);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<ui::View>>{a->view(), floating}));
    // The point lies inside both views: the floating one spans x 0 to 28 and y 300 to 377. The hit
    // therefore shows which of them is in front.
    EXPECT_EQ(window->hitTest({10, 330}), floating);

    // One put into the window while the presentation is up lies over the presenter too.
    auto later = ui::View::create({100, 100, 20, 20});
    a->presentViewController(m, false);
    window->addSubview(later);
    m->dismissViewController(false);
    // Subviews are listed back to front. The presenter returns to the bottom, below the view that
    // was there before and the one added meanwhile, and those two keep their order.
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<ui::View>>{a->view(), floating, later}));
}

TEST_F(ControllerTest, DismissingFromTheBottomRemovesAWholeChainOfPresentations) {
    auto a = make("A"), m1 = make("M1"), m2 = make("M2");
    auto window = showRoot(a);
    a->presentViewController(m1, false);
    m1->presentViewController(m2, false);
    take();
    int done = 0;
    a->dismissViewController(true, [&] { ++done; });
    // M1 lies between the two ends of the change and was already off screen, so it gets no
    // callbacks. The chain is treated as one transition from M2 to A.
    EXPECT_EQ(take(), (Log{"M2 willDisappear", "A willAppear", "M2 didDisappear", "A didAppear"}));
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews()[0], a->view());
    // The links inside the chain are undone as well, not just the one from A.
    EXPECT_EQ(m1->presentedViewController(), nullptr);
    loop().drain();
    EXPECT_EQ(done, 1);
}

TEST_F(ControllerTest, TabBarControllerSwitchesTabsAndHidesItsBarForControllersThatAskForIt) {
    auto a = make("A"), b = make("B"), pushed = make("P");
    auto nav = NavigationController::create(b);
    auto tab = ui::TabBarController::create();
    tab->setViewControllers({a, nav});
    auto window = showRoot(tab);
    EXPECT_EQ(take(), (Log{"A load", "A willAppear", "A didAppear"}));
    // The bar sits at the bottom edge: 568 - 49 = 519.
    EXPECT_EQ(tab->tabBar()->frame(), (Rect{0, 519, 320, 49}));
    EXPECT_EQ(tab->tabBar()->itemButtons().size(), 2u);

    tab->setSelectedIndex(1);
    // The selected tab is the navigation controller, which passes the appearance on to B, its top
    // controller. B loads now because a tab's view is not needed before its first selection.
    EXPECT_EQ(take(), (Log{"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));
    // B is not a tab itself; the tab bar controller is found through the navigation controller
    // around it.
    EXPECT_EQ(b->tabBarController(), tab);

    pushed->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(pushed, false);
    EXPECT_TRUE(tab->isTabBarHiddenByPush());
    // A top edge of 568 is the bottom of the screen, so the bar has been moved out of sight rather
    // than marked hidden.
    EXPECT_EQ(tab->tabBar()->frame().y(), 568);
    nav->popViewController(false);
    EXPECT_FALSE(tab->isTabBarHiddenByPush());
    EXPECT_EQ(tab->tabBar()->frame().y(), 519);

    // A tap on the first tab's button goes back to it.
    take();
    // Uses an injected tap instead of setSelectedIndex, so the path from touch to button to
    // selection is covered too.
    EXPECT_TRUE(ui::EventInjector().tapView(tab->tabBar()->itemButtons()[0]));
    EXPECT_EQ(tab->selectedIndex(), 0u);
    EXPECT_EQ(take(), (Log{"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}));
}

TEST_F(ControllerTest, TabsBeyondFiveGoThroughTheMoreNavigationController) {
    std::vector<std::shared_ptr<ViewController>> tabs;
    for (int i = 0; i < 6; ++i) tabs.push_back(make("T" + std::to_string(i)));
    auto tab = ui::TabBarController::create();
    tab->setViewControllers(tabs);
    auto window = showRoot(tab);
    EXPECT_EQ(tab->tabBar()->itemButtons().size(), 5u);  // four tabs and More
    take();
    // Index 5 counts in the full list of tabs, although the bar has no button of its own for it.
    tab->setSelectedIndex(5);
    auto more = tab->moreNavigationController();
    // The list sits at the root and the chosen tab is pushed on top of it, so going back leads to
    // the list. selectedViewController still reports the tab, not the navigation controller that
    // holds it.
    ASSERT_EQ(more->viewControllers().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<ui::MoreListController>(more->viewControllers()[0]), nullptr);
    EXPECT_EQ(more->topViewController(), tabs[5]);
    EXPECT_EQ(tab->selectedViewController(), tabs[5]);
    EXPECT_EQ(take(),
              (Log{"T5 load", "T0 willDisappear", "T5 willAppear", "T0 didDisappear", "T5 didAppear"}));
}

TEST_F(ControllerTest, ApplicationFrameFollowsTheStatusBar) {
    const auto& screen = ui::Screen::main();
    EXPECT_EQ(screen.bounds(), (Rect{0, 0, 320, 568}));
    EXPECT_EQ(screen.scale(), 2);
    // The status bar takes its 20 points from the top and from the height: 568 - 20 = 548.
    EXPECT_EQ(screen.applicationFrame(), (Rect{0, 20, 320, 548}));
    ui::Application::shared().setStatusBarHidden(true, ui::StatusBarAnimation::Fade);
    EXPECT_EQ(screen.applicationFrame(), (Rect{0, 0, 320, 568}));
}

}  // namespace

// Pushes the next screen from one of its own life-cycle callbacks, as a screen that only hands
// over to another does.
class ForwardingController : public ViewController {
public:
    enum When { OnLoad, OnWillAppear, OnDidAppear };
    // The controller must already belong to a navigation controller when the chosen callback runs,
    // even for OnLoad, since the push goes through navigationController().
    ForwardingController(When when, std::shared_ptr<ViewController> next)
        : when_(when), next_(std::move(next)) {}
    void viewDidLoad() override { forward(OnLoad); }
    void viewWillAppear(bool) override { forward(OnWillAppear); }
    void viewDidAppear(bool) override { forward(OnDidAppear); }

private:
    void forward(When now) {
        // The three callbacks all come through here and one of them matches. The null check makes
        // the push happen once, as the same callback can come again when the screen reappears.
        if (now != when_ || !next_) return;
        navigationController()->pushViewController(std::move(next_), false);
        next_ = nullptr;
    }
    When when_;
    std::shared_ptr<ViewController> next_;
};

TEST_F(ControllerTest, APushFromACallbackOfThePushedScreenLeavesOnlyTheNewTopOnScreen) {
    // Each moment interrupts the outer push at a different stage: before the new view is in place,
    // during the change, or after it. Every round uses a fresh stack and window.
    for (auto when : {ForwardingController::OnLoad, ForwardingController::OnWillAppear,
                      ForwardingController::OnDidAppear}) {
        SCOPED_TRACE(when);
        auto nav = NavigationController::create(make("A"));
        auto window = showRoot(nav);
        auto last = make("C");
        nav->pushViewController(std::make_shared<ForwardingController>(when, last), true);
        ASSERT_EQ(nav->topViewController(), last);
        EXPECT_EQ(last->view()->superview(), nav->view());
        // Nothing of the screens underneath covers the top one.
        std::vector<std::shared_ptr<ui::View>> screens;
        // The navigation bar is a subview of the same view and is left out, so what remains are
        // the screens of controllers.
        for (const auto& v : nav->view()->subviews())
            if (v != nav->navigationBar()) screens.push_back(v);
        // A leftover view of A or of the forwarding controller would make the count 2, even if the
        // right controller were on top of the stack.
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens.front(), last->view());
    }
}
