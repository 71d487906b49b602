/*
 * Drives the bottom tab bar inside the sample app's real pages and checks that the visible page,
 * the tab controller's index and the app's shared state move together. Taps go in by item text
 * through the event injector, and the results are read back through bar(), tabs() and
 * itemPictures(). These start from whichever page is visible at the time of the call. The later
 * tests write a second tab bar to the client files before they open a page that uses it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Shell/BottomTabbarView.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TabBarController.h"
#include "tests/Classes/Shell/SampleAppPageTest.h"

namespace shell_test {
namespace {

class BottomTabbarViewInPageTest : public SampleAppPageTest {
protected:
    // Fetched anew on each call, because every page has its own bar and one kept from before a tab
    // change would belong to the old page. Null when no page is visible.
    std::shared_ptr<BottomTabbarView> bar() {
        auto page = visiblePage();
        return page ? page->bottomTabbarView : nullptr;
    }
    std::shared_ptr<ui::TabBarController> tabs() { return visiblePage()->tabBarController(); }
    // The file names of the pictures the visible bar's items show, in item order.
    std::vector<std::string> itemPictures() {
        // Walks two levels: the scroll view holds the items and each item holds its parts. An item
        // without a loaded picture adds no name, so positions match item indexes only when all
        // items have one.
        std::vector<std::string> names;
        for (const auto& view : bar()->scrollView()->subviews()) {
            for (const auto& part : view->subviews()) {
                auto picture = std::dynamic_pointer_cast<ui::ImageView>(part);
                if (picture && picture->image())
                    names.push_back(std::filesystem::path(picture->image()->path()).filename().string());
            }
        }
        return names;
    }
    // A tab bar 3100 over page 1301, page 1300, a function page and an item of another type.
    void writeSecondTabBar() {
        writeClientFile("foot_3100.json",
                        R"({"sys_h":"49","style_slipFlag":"0","style_text1Size":"11","item":[)"
                        R"({"data_text1Content":"One","nPageId":"1301","nPageType":"0"},)"
                        R"({"data_text1Content":"Two","nPageId":"1300","nPageType":"0"},)"
                        R"({"data_text1Content":"Call","nPageId":"3002","nPageType":"1"},)"
                        R"({"data_text1Content":"Odd","nPageId":"1301","nPageType":"5"}]})");
        // Both pages name bar 3100, in which 1301 is item 0 and 1300 is item 1.
        for (const char* id : {"1300", "1301"}) {
            writeClientFile(std::string("page_") + id + ".json",
                            std::string(R"({"sys_pageID":")") + id +
                                R"(","style_bFlag":"1","style_bNavID":"3100","item":[]})");
        }
    }
};

TEST_F(BottomTabbarViewInPageTest, TappingATabShowsItsPageAndKeepsItsIndex) {
    auto page = visiblePage();
    ASSERT_TRUE(bar());
    EXPECT_EQ(bar()->superview(), page->bottomView);
    EXPECT_FALSE(page->bottomView->isHidden());
    EXPECT_EQ(itemPictures(),
              (std::vector<std::string>{"tab_home_on.png", "tab_menu.png", "tab_grid.png", "tab_news.png"}));

    ASSERT_TRUE(ui::EventInjector().tapText("茶单 Menu"));
    EXPECT_EQ(visiblePageId(), "1003");
    EXPECT_EQ(tabs()->selectedIndex(), 1u);
    EXPECT_EQ(app().tab2CurSelectIndex, 1);
    EXPECT_EQ(itemPictures(),
              (std::vector<std::string>{"tab_home.png", "tab_menu_on.png", "tab_grid.png", "tab_news.png"}))
        << "the menu page's own bar marks its item";

    ASSERT_TRUE(ui::EventInjector().tapText("首页 Home"));
    EXPECT_EQ(visiblePageId(), "1002");
    EXPECT_EQ(app().tab2CurSelectIndex, 0);
    EXPECT_EQ(app().tabbarObjectsNum(), 1u) << "changing tabs builds no tab bar";
}

TEST_F(BottomTabbarViewInPageTest, ANewTabBarSelectsTheTabOfThePageBeingOpened) {
    writeSecondTabBar();
    // The files must exist before this call. Page 1300 is the second item of the new bar, so index
    // 1 is expected rather than the first tab.
    root->loadMainView("1300", "0", visiblePage());
    EXPECT_EQ(app().tabbarObjectsNum(), 2u);
    EXPECT_EQ(visiblePageId(), "1300");
    EXPECT_EQ(tabs()->selectedIndex(), 1u);
    EXPECT_EQ(app().tab2CurSelectIndex, 1);
    EXPECT_EQ(app().tabFirstIndex, 0) << "used once";
}

TEST_F(BottomTabbarViewInPageTest, FunctionPageAndOtherItemsLeaveTheSelection) {
    writeSecondTabBar();
    root->loadMainView("1301", "0", visiblePage());
    ASSERT_EQ(visiblePageId(), "1301");
    // "Odd" carries the id of the page already shown, so only its type 5 sets it apart from the
    // first tab.
    for (const char* item : {"Call", "Odd"}) {
        ASSERT_TRUE(ui::EventInjector().tapText(item)) << item;
        // The call page offers its sheet over the page; it is closed again.
        if (auto sheet = ui::Application::shared().visibleAlert()) {
            EXPECT_TRUE(sheet->chooseButton("取消"));
        }
        EXPECT_EQ(visiblePageId(), "1301") << item;
        EXPECT_EQ(tabs()->selectedIndex(), 0u) << item;
        EXPECT_EQ(app().tab2CurSelectIndex, 0) << item;
    }
    // An ordinary tab still works after the two ignored taps.
    ASSERT_TRUE(ui::EventInjector().tapText("Two"));
    EXPECT_EQ(visiblePageId(), "1300");
}

}  // namespace
}  // namespace shell_test
