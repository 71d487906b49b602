/*
 * Checks where a screen's root view and its content view, sView(), sit relative to a 20 point
 * status bar. The tests set their inputs first, the flag in the shared AppState or the device's
 * system version, then build a fresh screen. Calling view() loads the screen and applies the flag;
 * sView() is read only after that. Later tests look at the stacking of subviews and at a top bar
 * that reaches up out of the content view.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class IOS7ViewControllerTest : public WidgetTest {};

TEST_F(IOS7ViewControllerTest, StatusBarFollowsTheFullScreenFlagAtEveryLoad) {
    struct Case {
        const char* flag;
        bool hidden;
    };
    // Only the exact text "0" keeps the status bar. The flag is not read as a number: "00" hides
    // the bar although its value is zero, and so does an empty flag.
    const Case cases[] = {{"0", false}, {"1", true}, {"", true}, {"00", true}, {"full", true}};
    for (const auto& c : cases) {
        AppState::shared().fullScreenFlag = c.flag;
        // Start from the opposite of the expected state, so a load that leaves the bar alone
        // cannot pass.
        ui::Application::shared().setStatusBarHidden(!c.hidden);
        auto screen = std::make_shared<IOS7ViewController>();
        screen->view();
        EXPECT_EQ(ui::Application::shared().isStatusBarHidden(), c.hidden) << c.flag;
    }
}

TEST_F(IOS7ViewControllerTest, FramesWithTheStatusBarShownAndHidden) {
    struct Case {
        const char* flag;
        ui::Rect view;
    };
    // With the bar shown the root view loses its 20 points: 568 - 20 = 548. The content view has
    // the same frame in both cases.
    const Case cases[] = {{"0", {0, 0, 320, 548}}, {"1", {0, 0, 320, 568}}};
    for (const auto& c : cases) {
        AppState::shared().fullScreenFlag = c.flag;
        auto screen = std::make_shared<IOS7ViewController>();
        auto view = screen->view();
        EXPECT_EQ(view->frame(), c.view) << c.flag;
        ASSERT_TRUE(screen->sView()) << c.flag;
        EXPECT_EQ(screen->sView()->frame(), (ui::Rect{0, 20, 320, 548})) << c.flag;
        EXPECT_EQ(screen->sView()->superview(), view);
        EXPECT_TRUE(view->backgroundColor().isClear());
        EXPECT_TRUE(screen->sView()->backgroundColor().isClear());
    }
}

TEST_F(IOS7ViewControllerTest, ExtendedLayoutEdgesTurnOffFromVersionSeven) {
    struct Case {
        const char* version;
        unsigned edges;
    };
    // 8.1 shows that 7.0 is a lower limit and not an exact match. No view is loaded here: a screen
    // that is only constructed already reports its edges.
    const Case cases[] = {{"7.0", ui::RectEdgeNone}, {"8.1", ui::RectEdgeNone}, {"6.1", ui::RectEdgeAll}};
    for (const auto& c : cases) {
        ui::Device::current().setSystemVersion(c.version);
        IOS7ViewController screen;
        EXPECT_EQ(screen.edgesForExtendedLayout(), c.edges) << c.version;
    }
}

// A screen whose view already holds views when it loads (as one made from an interface file).
class PrebuiltScreen : public IOS7ViewController {
public:
    void loadView() override {
        // The base must run first, since the label needs a root view to be added to.
        IOS7ViewController::loadView();
        label = ui::Label::create(ui::Rect{0, 0, 100, 20});
        view()->addSubview(label);
    }
    std::shared_ptr<ui::Label> label;
};

TEST_F(IOS7ViewControllerTest, ViewsAlreadyThereStayInFrontOfTheContentView) {
    auto screen = std::make_shared<PrebuiltScreen>();
    // Subviews run from back to front, so index 0 is the view drawn behind the label.
    const auto& subviews = screen->view()->subviews();
    ASSERT_EQ(subviews.size(), 2u);
    EXPECT_EQ(subviews[0], screen->sView());
    EXPECT_EQ(subviews[1], screen->label);
}

TEST_F(IOS7ViewControllerTest, TopBarFillsTheStatusBarStripAboveTheContentView) {
    auto screen = std::make_shared<IOS7ViewController>();
    screen->view();
    // The bar's frame depends on the width alone. Its y of -20 cancels the content view's y of 20,
    // so in the outermost coordinates the bar starts at 0 and covers the strip.
    auto bar = BaseTopView::create(BaseTopView::frameIn(screen->sView()->frame().width()));
    screen->sView()->addSubview(bar);
    EXPECT_EQ(bar->frame(), (ui::Rect{0, -20, 320, 64}));
    EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr), (ui::Rect{0, 0, 320, 64}));
}

}  // namespace
