#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/MoreController.h"
#include "Classes/Shell/WapMoveView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/SampleAppPageTest.h"

namespace shell_test {
namespace {

using MoreButtonInPageTest = SampleAppPageTest;

// The main page keeps one floating More button on the key window; a tap on it presents the More
// screen, and leaving the app takes the button away.
TEST_F(MoreButtonInPageTest, TheMainPageMakesTheMoreButtonThatOpensTheMoreScreen) {
    auto page = visiblePage();
    auto button = app().moreView;
    ASSERT_TRUE(button);
    EXPECT_EQ(page->moveView, button);
    EXPECT_EQ(button->superview(), ui::Application::shared().keyWindow());
    EXPECT_TRUE(button->isHidden()) << "made hidden";
    EXPECT_EQ(button->frame(), (ui::Rect{320 - 36, 20, 36, 36}));
    EXPECT_EQ(button->delegate(), page);
    // Neither of the sample app's pictures exists: the button is yellow.
    EXPECT_EQ(button->backgroundColor(), ui::Color::yellowColor());

    button->setHidden(false);
    ui::EventInjector input;
    ASSERT_TRUE(input.tap({320 - 18, 38}));
    auto root = state().window->rootViewController();
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(nav);
    auto more = std::dynamic_pointer_cast<MoreController>(nav->topViewController());
    ASSERT_TRUE(more);
    more->backBtn();
    EXPECT_FALSE(root->presentedViewController());

    ASSERT_TRUE(input.swipe(ui::SwipeDirectionRight, {60, 300}, 150));
    EXPECT_FALSE(app().moreView) << "leaving the app clears it";
    EXPECT_FALSE(button->superview());
}

}  // namespace
}  // namespace shell_test
