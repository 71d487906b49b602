/*
 * Follows navigation through a launched app by counting the controllers on the root stack, the
 * controllers inside a tab and the tab bars the app delegate has noted. One fixture uses the
 * sample app and the other writes a small app of five pages and two tab bars. Both put the files
 * in place first, then launch, push the preview screens and open the app. Tests move by tapping or
 * by calling loadMainView with a page type: 0 opens the given page, 2 returns to the opening
 * screen and 3 goes one step back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Member/MemberLoginView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/ShellFixture.h"

namespace shell_test {
namespace {

// The sample app opened from the app list, its main page on screen.
class SampleAppNavigationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        packSampleApp();
        launch();
        pushPreviewScreens();
        root = openApp();
        // The app begins on its start page, 1001. Two seconds of test time bring it to the main
        // page, from which the tests of this fixture set out.
        advance(2.0);
        ASSERT_EQ(visiblePageId(), "1002");
    }
    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    AppState& state() { return AppState::shared(); }
    std::shared_ptr<ui::NavigationController> tabNavigation() {
        // Needs a visible page, as the result of visiblePage() is used without a check. The stack
        // returned is that of the tab on show, not the root stack.
        return visiblePage()->navigationController();
    }

    std::shared_ptr<RootController> root;
};

TEST_F(SampleAppNavigationTest, TappingAButtonItemOpensItsPageInsideTheTab) {
    ASSERT_TRUE(ui::EventInjector().tapText("组件 Components"));
    EXPECT_EQ(visiblePageId(), "1104");
    EXPECT_EQ(tabNavigation()->viewControllers().size(), 2u) << "pushed on the tab's own stack";
    // A tab bar counts as one controller on the root stack however many pages its tabs hold, so
    // the number stays at 6 while the tab's own stack grows to 2.
    EXPECT_EQ(rootStack()->viewControllers().size(), 6u);
    EXPECT_EQ(app().tabbarObjectsNum(), 1u);
}

TEST_F(SampleAppNavigationTest, TheRecommendationButtonStaysOverEveryTabAfterTheSignInScreenCloses) {
    auto button = app().recommendBtn;
    ASSERT_TRUE(button);
    button->setHidden(false);  // as for an app with a recommendation wall
    // The point is turned into window coordinates once, before the sign-in screen opens, so the
    // later checks look at the same place on the screen.
    const ui::Point centre = button->convertPointToView({14, 38}, nullptr);
    auto onTop = [&] {
        // The hit test returns the frontmost view at the point, which may be a part inside the
        // button, so descendants count as well. No hit at all counts as not on top.
        auto hit = state().window->hitTest(centre);
        return hit && hit->isDescendantOfView(button.get());
    };
    ASSERT_TRUE(onTop());

    auto page = visiblePage();
    auto tabs = page->tabBarController();
    ASSERT_TRUE(tabs);
    // With nobody signed in the check answers false and also presents the sign-in screen, which
    // the next lines pick up from the page.
    ASSERT_FALSE(PublicMethod::checkUserLogin(page));
    auto shown = std::dynamic_pointer_cast<ui::NavigationController>(page->presentedViewController());
    ASSERT_TRUE(shown);
    auto login = std::dynamic_pointer_cast<MemberLoginView>(shown->topViewController());
    ASSERT_TRUE(login);
    login->backBtn();
    // Closing the screen leaves work in the loop. It is drained before the presented controller
    // and the button are looked at.
    loop().drain();
    EXPECT_FALSE(page->presentedViewController());
    EXPECT_TRUE(onTop()) << "over the tab it was shown on";
    for (size_t tab = 1; tab < tabs->viewControllers().size(); ++tab) {
        tabs->setSelectedIndex(tab);
        loop().drain();
        EXPECT_TRUE(onTop()) << "over tab " << tab;
    }
}

TEST_F(SampleAppNavigationTest, BackOneLevelInsideATabThenOutOfTheTabBar) {
    ASSERT_TRUE(ui::EventInjector().tapText("相册 Gallery"));
    ASSERT_EQ(visiblePageId(), "1102");
    // The gallery is the second page of its tab, so this step takes the tab's stack from 2 to 1.
    // The same call made again finds a first page and removes the tab bar, which takes the root
    // stack from 6 to 5.
    root->loadMainView("", "3", visiblePage());
    EXPECT_EQ(visiblePageId(), "1002") << "one page back inside the tab";
    EXPECT_EQ(app().tabbarObjectsNum(), 1u);

    root->loadMainView("", "3", visiblePage());
    EXPECT_EQ(visiblePageId(), "1001") << "the first page of a tab takes the whole tab bar with it";
    EXPECT_EQ(app().tabbarObjectsNum(), 0u);
    EXPECT_EQ(rootStack()->viewControllers().size(), 5u);
}

TEST_F(SampleAppNavigationTest, MainPageTypePopsToTheScreenThatOpenedTheApp) {
    ASSERT_TRUE(ui::EventInjector().tapText("地图 Map"));
    root->loadMainView("", "2", visiblePage());
    EXPECT_EQ(rootStack()->topViewController(), loadingScreen);
    EXPECT_EQ(app().tabbarObjectsNum(), 0u) << "position 2 is not a tab bar controller";
}

TEST_F(SampleAppNavigationTest, MainPageTypeOnTheMainPageWithAShortStackDoesNothing) {
    // The page is kept in a variable because the root stack is replaced next and the call below
    // still needs the page as its origin.
    auto main = visiblePage();
    // Only the app's own screens: fewer than four controllers on the root stack.
    rootStack()->setViewControllers(
        {rootStack()->viewControllers()[0], root, rootStack()->topViewController()});
    // Three controllers are too few for the return to the opening screen, so the stack must come
    // out with the same 3.
    root->loadMainView("", "2", main);
    EXPECT_EQ(rootStack()->viewControllers().size(), 3u);
}

TEST_F(SampleAppNavigationTest, ARightSwipeLeavesTheAppForTheList) {
    ASSERT_TRUE(ui::EventInjector().swipe(ui::SwipeDirectionRight, {60, 300}, 150));
    EXPECT_EQ(rootStack()->topViewController(), appList);
    // The whole app is taken off the stack in one go: the list and the one controller below it are
    // left.
    EXPECT_EQ(rootStack()->viewControllers().size(), 2u);
    ASSERT_TRUE(app().recommendBtn);
    EXPECT_FALSE(app().recommendBtn->superview()) << "the floating button goes with the app";
}

// A generated app whose pages carry two tab bars.
class TabBarStackTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        writeAppId("9", "");
        // Page 1 becomes the start page. It has no tab bar and leads to page 2; pages 2 and 3 name
        // tab bar A and page 4 names B. Opening 3 from 2 therefore stays within one bar, while
        // opening 4 needs a new one.
        writePackageFile("clientBase.json", R"({"nPageId":"1","bgType":"1","bgColor":"FFFFFF"})");
        writePackageFile("page_1.json", pageFile("1", buttonItem(10, 10, 100, 40, "Home", "2")));
        writePackageFile("page_2.json", pageFile("2",
                                                 buttonItem(10, 10, 100, 40, "Shop", "4") + "," +
                                                     buttonItem(10, 60, 100, 40, "Same", "3"),
                                                 "A"));
        writePackageFile("page_3.json", pageFile("3", "", "A"));
        writePackageFile("page_4.json", pageFile("4", "", "B"));
        writePackageFile("page_5.json", pageFile("5", ""));
        writePackageFile("foot_A.json", tabs({"2", "3", "missing"}));
        // Page 4 is listed second on purpose to the test below: opening it must fill the tab at
        // index 1, not the first tab.
        writePackageFile("foot_B.json", tabs({"5", "4"}));
        launch();
        pushPreviewScreens();
        root = openApp();
        ASSERT_EQ(visiblePageId(), "1");
    }
    static std::string tabs(const std::vector<std::string>& pages) {
        std::string items;
        for (const auto& page : pages) {
            // A comma goes before an item unless it is the first, so an empty list of pages still
            // gives valid JSON with an empty item array.
            if (!items.empty()) items += ",";
            items +=
                R"({"data_text1Content":"t)" + page + R"(","nPageId":")" + page + R"(","nPageType":"0"})";
        }
        return R"({"sys_h":"49","item":[)" + items + "]}";
    }
    std::shared_ptr<ui::TabBarController> topTabs() {
        // Null when the top controller is not a tab bar controller, which lets the tests use the
        // result as a check.
        return std::dynamic_pointer_cast<ui::TabBarController>(rootStack()->topViewController());
    }
    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    AppState& state() { return AppState::shared(); }

    std::shared_ptr<RootController> root;
};

TEST_F(TabBarStackTest, GrowsWithEachNewTabBarAndShrinksWhenOneIsLeft) {
    ASSERT_TRUE(ui::EventInjector().tapText("Home"));
    ASSERT_TRUE(topTabs());
    // foot_A.json lists three pages, but no file was written for the one called missing, so two
    // tabs are left.
    EXPECT_EQ(topTabs()->viewControllers().size(), 2u) << "a tab whose page file is missing is left out";
    EXPECT_EQ(app().tabFirstIndex, 0);
    EXPECT_EQ(app().tabbarArray(), std::vector<std::string>{"A"});

    ASSERT_TRUE(ui::EventInjector().tapText("Same"));
    EXPECT_EQ(visiblePageId(), "3");
    EXPECT_EQ(visiblePage()->navigationController()->viewControllers().size(), 2u)
        << "same tab bar: inside the tab";
    EXPECT_EQ(app().tabbarObjectsNum(), 1u);
    // Goes back from page 3 to page 2, because the Shop button tapped next is on page 2.
    root->loadMainView("", "3", visiblePage());

    ASSERT_TRUE(ui::EventInjector().tapText("Shop"));
    EXPECT_EQ(app().tabbarArray(), (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(topTabs());
    ASSERT_EQ(topTabs()->viewControllers().size(), 2u);
    // Each tab holds a navigation controller, so the page itself is the top of that inner stack
    // and has to be cast a second time.
    auto secondTab = std::dynamic_pointer_cast<ui::NavigationController>(topTabs()->viewControllers()[1]);
    EXPECT_EQ(std::dynamic_pointer_cast<MainController>(secondTab->topViewController())->pageInfo->pageId,
              "4")
        << "the opened page has its own fresh tab";

    // Page 4 is the first page of its tab, so going back removes tab bar B. Its name leaves the
    // array and page 2 shows again under A.
    root->loadMainView("", "3", visiblePage());
    EXPECT_EQ(app().tabbarArray(), std::vector<std::string>{"A"});
    EXPECT_EQ(visiblePageId(), "2");
}

TEST_F(TabBarStackTest, TheStartPageTakesTheLeavingSwipeAfterThreeSeconds) {
    ui::EventInjector input;
    // The result of this early swipe is not checked, since what matters is that page 1 is still
    // visible after it. The same swipe is repeated once three seconds have passed.
    input.swipe(ui::SwipeDirectionRight, {60, 300}, 150);
    EXPECT_EQ(visiblePageId(), "1");
    advance(3.0);
    ASSERT_TRUE(input.swipe(ui::SwipeDirectionRight, {60, 300}, 150));
    EXPECT_EQ(rootStack()->topViewController(), appList);
}

TEST_F(TabBarStackTest, AMissingPageFileOpensNothing) {
    const size_t before = rootStack()->viewControllers().size();
    root->loadMainView("404", "0", visiblePage());
    // The text page_1 names a page of this app, but with a path in front of it the id must open
    // nothing, just like an unknown number.
    root->loadMainView("../page_1", "0", visiblePage());
    EXPECT_EQ(rootStack()->viewControllers().size(), before);
}

TEST_F(TabBarStackTest, APageThatCannotBeDrawnTellsTheUserWhoStaysWhereHeWas) {
    // Page 6 names tab bar C and top bar T, so opening it reads three files. A defect in one of
    // them is enough to make the page undrawable.
    const std::string page = pageFile("6", buttonItem(10, 10, 100, 40, "Six", "1"), "C", "T");
    const std::string tabBar = tabs({"6", "2"});
    const std::string topBar = R"({"sys_h":"44","data_leftBtnText":"Back"})";
    // A case names one of the three files and the text to put in it. Cutting 3 characters off the
    // tab bar text removes its closing }]} and leaves the last item open.
    struct Case {
        const char* what;
        const char* file;
        std::string text;
    } cases[] = {
        {"an empty page file", "page_6.json", ""},
        {"a cut-off page file", "page_6.json", page.substr(0, page.size() / 2)},
        {"a page file that is a list", "page_6.json", "[" + page + "]"},
        {"items that are no list", "page_6.json", R"({"sys_pageID":"6","item":{"sys_moduleType":"1"}})"},
        {"an item that is no object", "page_6.json", R"({"sys_pageID":"6","item":[7]})"},
        {"a page id that is a list", "page_6.json", R"({"sys_pageID":["6"],"item":[]})"},
        {"a cut-off tab bar file", "foot_C.json", tabBar.substr(0, tabBar.size() - 3)},
        {"tab bar items that are a text", "foot_C.json", R"({"sys_h":"49","item":"6"})"},
        {"a top bar height that is an object", "head_T.json", R"({"sys_h":{"value":"44"}})"},
        {"an empty top bar file", "head_T.json", ""},
    };
    const fs::path dir = clientDir();
    auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary that is closed at the end of the statement, so the complete
        // text is on disk before the page is loaded.
        std::ofstream(dir / name, std::ios::trunc) << text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three whole files are written first and one is then overwritten, so a case has a
        // single defect and nothing is left over from the case before.
        write("page_6.json", page);
        write("foot_C.json", tabBar);
        write("head_T.json", topBar);
        write(c.file, c.text);
        const auto from = visiblePage();
        const size_t depth = rootStack()->viewControllers().size();
        root->loadMainView("6", "0", from);
        loop().drain();
        EXPECT_TRUE(ui::EventInjector().findText(RootController::kCannotOpenMessage));
        // The user must still be on the same page object, and the unchanged depth shows that no
        // half-built screen was left on the stack.
        EXPECT_EQ(visiblePage(), from);
        EXPECT_EQ(rootStack()->viewControllers().size(), depth);
        // Without this wait the message of one case would still be on screen in the next, and its
        // check would pass without a new message.
        advance(2.0);  // the message goes
    }

    // The same files, whole, draw the page.
    write("page_6.json", page);
    // The last case left head_T.json empty, so the files are restored once more. That page 6 now
    // opens shows that the failures came from the damaged texts and not from the page itself.
    write("foot_C.json", tabBar);
    write("head_T.json", topBar);
    root->loadMainView("6", "0", visiblePage());
    advance(1.0);
    EXPECT_EQ(visiblePageId(), "6");
    EXPECT_FALSE(ui::EventInjector().findText(RootController::kCannotOpenMessage));
}

}  // namespace
}  // namespace shell_test
