/*
 * Taps the buttons of a page's top bar inside the running sample app and checks the outcome in
 * three places: the visible page, the rows of the favourites table and the rendered pixels. A test
 * that needs another bar writes its head and page files into the client folder before it opens the
 * page that names them. The parameterised suite uses the same route to try action codes on the
 * gallery page, and the last fixture turns on real text to produce pictures.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

#include "Classes/Shell/NavHistoryView.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/SampleAppPageTest.h"

namespace shell_test {
namespace {

using Row = std::vector<std::string>;

// The favourites of the app's data.sqlite3, every column but the key.
std::vector<Row> favourites(const std::string& dir) {
    // The list stays empty when the file cannot be opened or the query fails, so an empty result
    // can mean no favourites or no readable table.
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file, so looking at the table cannot bring back a
    // database that a test has deleted.
    if (sqlite3_open_v2((dir + "/data.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // SQLite takes a plain C function pointer, which a lambda can become only without
        // captures. The result list therefore travels through the void pointer given after the
        // lambda.
        sqlite3_exec(
            db, "SELECT TEMPLATEID,PAGEID,CONTENTID,TYPE,TITLE,SUBTITLE,PIC,SHAREURL FROM TBL_FAVORITE",
            [](void* out, int n, char** values, char**) {
                Row row;
                // A NULL column arrives as a null pointer, from which no string can be built. The
                // marker also keeps NULL apart from an empty text, which matters because the
                // expected rows hold empty texts.
                for (int i = 0; i < n; ++i) row.push_back(values[i] ? values[i] : "<NULL>");
                static_cast<std::vector<Row>*>(out)->push_back(row);
                // Zero tells SQLite to go on with the next row; another value would stop the
                // query.
                return 0;
            },
            &rows, nullptr);
    }
    // The close stands outside the condition because SQLite can hand out a handle even when
    // opening fails, and closing a null handle does nothing.
    sqlite3_close(db);
    return rows;
}

// The sample's second top bar (back picture, home picture) with other action codes.
std::string topBar(const std::string& leftFlag, const std::string& leftPage, const std::string& rightFlag,
                   const std::string& rightPage) {
    // The arguments are pasted into the JSON as they are, without escaping, so they must not
    // contain quotes or backslashes. The text has no page name, which the test for a missing name
    // relies on.
    return R"({"sys_h":"44","style_text1Size":"18","style_text1Color":"FFFFFF","style_text1Blod":"1",)"
           R"("style_bgType":"2","style_bgPic":"topbar_bg.png","style_nLeftFlag":")" +
           leftFlag + R"(","nLeftPageId":")" + leftPage +
           R"(","style_leftBtnType":"1","style_leftBtnPic":"btn_back.png","nRightFlag":")" + rightFlag +
           R"(","nRightPageId":")" + rightPage +
           R"(","style_rightBtnType":"1","style_rightBtnPic":"btn_home.png"})";
}

class NavHistoryViewInPageTest : public SampleAppPageTest {
protected:
    std::shared_ptr<NavHistoryView> bar() {
        // The bar is looked up afresh on each call, so after a navigation it is the bar of the new
        // page. It is null when there is no visible page or the page has no top bar.
        auto page = visiblePage();
        return page ? page->navHistoryView : nullptr;
    }
    bool shows(const std::string& text) { return ui::EventInjector().findText(text) != nullptr; }
    // Opens the gallery page (top bar head_2002) from the main page's button.
    void openGallery() {
        ASSERT_TRUE(ui::EventInjector().tapText("相册 Gallery"));
        ASSERT_EQ(visiblePageId(), "1102");
    }
};

TEST_F(NavHistoryViewInPageTest, TheStarAddsThePageToTheFavouritesOnce) {
    auto page = visiblePage();
    ASSERT_TRUE(bar());
    EXPECT_EQ(bar()->view()->superview(), page->topView);
    EXPECT_TRUE(bar()->navBackBtn()->isHidden());
    ASSERT_TRUE(bar()->rightBtn()->imageView()->image());

    ASSERT_TRUE(ui::EventInjector().tapView(bar()->rightBtn()));
    EXPECT_TRUE(shows("成功添加到收藏列表！"));
    // The values follow the column order of the query: page id 1002, type 1 and the title are
    // filled in, and the other five columns are empty texts.
    const std::vector<Row> expected{{"", "1002", "", "1", "茶语小铺 Tea Corner", "", "", ""}};
    EXPECT_EQ(favourites(clientDir()), expected);
    EXPECT_EQ(visiblePageId(), "1002") << "adding a favourite navigates nowhere";

    advance(3.0);  // the toast goes
    EXPECT_FALSE(shows("成功添加到收藏列表！"));
    // The second tap comes after the first toast has gone, so the texts found next belong to this
    // tap.
    ASSERT_TRUE(ui::EventInjector().tapView(bar()->rightBtn()));
    EXPECT_TRUE(shows("请不要重复添加！"));
    EXPECT_FALSE(shows("成功添加到收藏列表！"));
    // The whole table is compared again, so a second row would fail the test even if the right
    // toast appeared.
    EXPECT_EQ(favourites(clientDir()), expected);
}

TEST_F(NavHistoryViewInPageTest, AFavouriteThatCannotBeStoredShowsNoToast) {
    // With the database gone the favourite cannot be stored. The user must then see neither the
    // success text nor the text about a duplicate.
    fs::remove(fs::path(clientDir()) / "data.sqlite3");
    ASSERT_TRUE(ui::EventInjector().tapView(bar()->rightBtn()));
    EXPECT_FALSE(shows("成功添加到收藏列表！"));
    EXPECT_FALSE(shows("请不要重复添加！"));
}

TEST_F(NavHistoryViewInPageTest, BackGoesOneLevelUpInsideTheTabAndOutOfTheTabBarFromItsFirstPage) {
    openGallery();
    ASSERT_TRUE(ui::EventInjector().tapView(bar()->navBackBtn()));
    EXPECT_EQ(visiblePageId(), "1002");
    // One controller is left on the tab's own stack and the tab bar is still counted, so this step
    // back happened inside the tab.
    EXPECT_EQ(visiblePage()->navigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(app().tabbarObjectsNum(), 1u);

    // The menu page is the first page of its tab: back leaves the tab bar for the start page.
    ASSERT_TRUE(ui::EventInjector().tapText("茶单 Menu"));
    ASSERT_EQ(visiblePageId(), "1003");
    ASSERT_TRUE(ui::EventInjector().tapView(bar()->navBackBtn()));
    EXPECT_EQ(visiblePageId(), "1001");
    EXPECT_EQ(app().tabbarObjectsNum(), 0u);
}

TEST_F(NavHistoryViewInPageTest, HomeReturnsToTheScreenThatOpenedTheApp) {
    openGallery();
    ASSERT_TRUE(ui::EventInjector().tapView(bar()->rightBtn()));
    // The controllers are compared as objects, so the screen must be the very one that opened the
    // app and not a new one like it.
    EXPECT_EQ(rootStack()->topViewController(), loadingScreen);
    EXPECT_EQ(app().tabbarObjectsNum(), 0u);
}

TEST_F(NavHistoryViewInPageTest, AMissingPageNameIsNeitherShownNorStored) {
    writeClientFile("page_1200.json",
                    R"({"sys_pageID":"1200","style_tFlag":"1","style_tNavID":"2100","item":[]})");
    // Page 1200 names this bar through style_tNavID. The right button gets code 2, which stores a
    // favourite, and the left one gets 0, which is not pressed here.
    writeClientFile("head_2100.json", topBar("0", "", "2", "1200"));
    root->loadMainView("1200", "0", visiblePage());
    ASSERT_EQ(visiblePageId(), "1200");
    EXPECT_EQ(bar()->navTitle()->text(), "");
    ASSERT_TRUE(ui::EventInjector().tapView(bar()->rightBtn()));
    // The title is stored as an empty text. A NULL would show as the marker from favourites(), and
    // a placeholder text would differ too.
    const std::vector<Row> expected{{"", "1200", "", "1", "", "", "", ""}};
    EXPECT_EQ(favourites(clientDir()), expected);
}

TEST_F(NavHistoryViewInPageTest, ContentScrolledAboveTheBodyDoesNotShowThroughASeeThroughBar) {
    // A half see-through red bar over a page whose blue item is scrolled up under it.
    writeClientFile("head_2100.json",
                    R"({"sys_h":"44","style_bgType":"1","style_bgColor":"FF0000","style_bgAlpha":"50",)"
                    R"("style_leftBtnType":"0","style_rightBtnType":"0","data_pageName":"Page"})");
    writeClientFile("page_1200.json",
                    R"({"sys_pageID":"1200","style_tFlag":"1","style_tNavID":"2100","style_bgType":"1",)"
                    R"("style_bgColor":"FFFFFF","item":[{"sys_moduleType":"1","sys_x":"0","sys_y":"0",)"
                    R"("sys_w":"320","sys_h":"900","style_bgType":"1","style_bgColor":"0000FF","style_bgAlpha":"100"}]})");
    root->loadMainView("1200", "0", visiblePage());
    ASSERT_EQ(visiblePageId(), "1200");
    auto page = visiblePage();
    // The item is 900 points high. Scrolling by 200 moves its top far beyond the 64 points of
    // status strip and bar, while the 700 points left below still fill the body.
    page->scrollView->setContentOffset({0, 200});
    auto window = ui::Application::shared().keyWindow();
    const auto shot = render::Snapshot::render(*window);
    // The bar shows its red over the white page, and the strip above it no blue either.
    for (int y : {30, 60}) {
        // Half red over white gives about (255, 128, 128), which passes both limits. Half red over
        // the blue item would give about (128, 0, 128) and fail both.
        const auto p = shot.pixel(2 * 160, 2 * y);
        EXPECT_GT(p.red, 200) << y;
        EXPECT_GT(p.green, 100) << y << ": white under the red, not blue";
    }
    const auto strip = shot.pixel(2 * 160, 2 * 10);
    EXPECT_LT(strip.blue, strip.red);
    const auto body = shot.pixel(2 * 160, 2 * 200);
    EXPECT_EQ((std::vector<int>{body.red, body.green, body.blue}), (std::vector<int>{0, 0, 255}));
}

// Each button's action code with its target page id, pressed on the gallery page.
struct ActionCase {
    // Selects the button that gets the code and is pressed; the other button is given code 0 and
    // no target.
    bool left;
    std::string flag, target;
    std::string pageAfter;  // empty: the screen that opened the app is on top
    // The number of rows expected in the table after the press.
    size_t favourites;
};

// GoogleTest finds this function by its name and the argument's type, and prints the case with it
// in test listings and failure messages.
void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << (c.left ? "left " : "right ") << '"' << c.flag << "\" -> \"" << c.target << '"';
}

class NavHistoryViewActionCodeTest : public NavHistoryViewInPageTest,
                                     public testing::WithParamInterface<ActionCase> {};

TEST_P(NavHistoryViewActionCodeTest, PressSelectsTheAction) {
    const ActionCase& c = GetParam();
    // The gallery page uses this file, so it must be replaced before openGallery() loads the page.
    writeClientFile("head_2002.json",
                    c.left ? topBar(c.flag, c.target, "0", "") : topBar("0", "", c.flag, c.target));
    openGallery();
    ASSERT_TRUE(ui::EventInjector().tapView(c.left ? bar()->navBackBtn() : bar()->rightBtn()));
    if (c.pageAfter.empty()) {
        EXPECT_EQ(rootStack()->topViewController(), loadingScreen);
    } else {
        EXPECT_EQ(visiblePageId(), c.pageAfter);
    }
    auto rows = favourites(clientDir());
    ASSERT_EQ(rows.size(), c.favourites);
    if (!rows.empty()) {
        // The stored page is the one on which the button was pressed, 1102, and not the target
        // 1104 that the case also carries.
        EXPECT_EQ(rows[0][1], "1102");
    }
}

// The two buttons treat the same code differently. Code 0 takes the left button one level up to
// 1002 but the right one to the opening screen, and code 1 without a usable target goes back on
// the left while the right stays on 1102.
INSTANTIATE_TEST_SUITE_P(Codes, NavHistoryViewActionCodeTest,
                         testing::Values(ActionCase{true, "1", "1104", "1104", 0},   // open the target
                                         ActionCase{true, "2", "1104", "1102", 1},   // favourite
                                         ActionCase{true, "7", "1104", "1102", 0},   // unknown: nothing
                                         ActionCase{true, "1", "", "1002", 0},       // no target: back
                                         ActionCase{true, "x", "1104", "1002", 0},   // reads 0: back
                                         ActionCase{false, "1", "1104", "1104", 0},  // open the target
                                         ActionCase{false, "1", "0", "1102", 0},     // page "0": nothing
                                         ActionCase{false, "2", "1104", "1102", 1},  // favourite
                                         ActionCase{false, "0", "1104", "", 0}));    // main page

// A picture for a person to look at: the main page with its top bar and tab bar.
class MainPageSnapshotTest : public NavHistoryViewInPageTest {
protected:
    // The flag is set in the constructor because GoogleTest runs SetUp after it, so the app is
    // already started with real text.
    MainPageSnapshotTest() { realText = true; }
};

TEST_F(MainPageSnapshotTest, MainPageWithBothBars) {
    auto page = visiblePage();
    ASSERT_TRUE(page->navHistoryView);
    ASSERT_TRUE(page->bottomTabbarView);
    ui::EventInjector input;
    EXPECT_TRUE(input.findText("茶语小铺 Tea Corner"));
    for (const char* tab : {"首页 Home", "茶单 Menu", "九宫格 Grid", "新闻 News"})
        EXPECT_TRUE(input.findText(tab)) << tab;
    auto window = ui::Application::shared().keyWindow();
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "shell-main-page-bars.png"));
    // The bar's colour fills the bar and the status strip above it.
    const auto shot = render::Snapshot::render(*window);
    // The first point, y 8, lies in the 20-point status strip and the second, y 60, in the bar
    // below it. Both must have exactly the colour 5B7F3A.
    for (auto [x, y] : {std::pair{250, 8}, std::pair{265, 60}}) {
        const auto p = shot.pixel(2 * x, 2 * y);
        EXPECT_EQ((std::vector<int>{p.red, p.green, p.blue}), (std::vector<int>{0x5B, 0x7F, 0x3A})) << y;
    }

    // The menu tab: a picture bar with back and home pictures, its strip in the picture's colour.
    ASSERT_TRUE(input.tapText("茶单 Menu"));
    // The bar is read after the tap because the menu page has its own; one fetched earlier would
    // still belong to the main page.
    auto bar = visiblePage()->navHistoryView;
    ASSERT_TRUE(bar->navImageView()->image());
    EXPECT_TRUE(bar->navBackBtn()->imageView()->image());
    EXPECT_TRUE(bar->rightBtn()->imageView()->image());
    EXPECT_FALSE(input.findText("返回")) << "the picture takes the place of the title";
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "shell-menu-page-bars.png"));
}

}  // namespace
}  // namespace shell_test
