#include <gtest/gtest.h>

#include "Classes/ShareAndFunctions/OnePageMoreAboutView.h"
#include "Classes/ShareAndFunctions/ShareView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/MoreController.h"
#include "Classes/Shell/RootController.h"
#include "Classes/Shell/WapMoveView.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/WebView.h"
#include "tests/Classes/Shell/MoreScreenSupport.h"

namespace {

// The floating button on a 320 x 548 superview at the window's origin.
class WapMoveViewTest : public ShellTest, public WapMoveViewDelegate {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The area starts at the window's origin, so touch points in the window and centres in the
        // area share the same numbers. The 36 x 36 button centred on (100, 100) covers 82 to 118
        // both ways.
        area = ui::View::create({0, 0, 320, 548});
        window->addSubview(area);
        button = WapMoveView::create({0, 0, 36, 36});
        button->setCenter({100, 100});
        area->addSubview(button);
    }
    void wapMoveViewTouchesEnded(WapMoveView& view) override {
        ++taps;
        EXPECT_EQ(&view, button.get());
    }
    // The fixture belongs to the test framework, so this pointer has a deleter that does nothing.
    // A test keeps the result in a local for as long as the button may call its delegate.
    std::shared_ptr<WapMoveViewTest> self() {
        return std::shared_ptr<WapMoveViewTest>(this, [](WapMoveViewTest*) {});
    }

    std::shared_ptr<ui::View> area;
    std::shared_ptr<WapMoveView> button;
    int taps = 0;
};

TEST_F(WapMoveViewTest, DragsFollowTheFingerAndStayInsideTheSuperview) {
    struct Case {
        // Half the button is 18, so its centre can range from 18 to 302 across (320 - 18) and from
        // 18 to 530 down (548 - 18). A drag to x = 400 stops at 302. A drag to (400, -50) is out
        // of range both ways, and the button stays at (100, 100).
        ui::Point to;
        ui::Point centre;
        const char* what;
    } cases[] = {
        {{200, 300}, {200, 300}, "inside: the button follows"},
        {{400, 100}, {302, 100}, "beyond the right edge: the right edge stays at the edge"},
        {{-40, 200}, {18, 200}, "beyond the left edge"},
        {{100, -50}, {100, 18}, "above the top"},
        {{150, 600}, {150, 530}, "below the bottom"},
        {{400, -50}, {100, 100}, "beyond a corner: no move"},
    };
    auto holder = self();
    button->setDelegate(holder);
    ui::EventInjector input(window);
    for (const auto& c : cases) {
        // The case before has moved the button, and the swipe has to start on it.
        button->setCenter({100, 100});
        ASSERT_TRUE(input.swipe({100, 100}, c.to)) << c.what;
        EXPECT_DOUBLE_EQ(button->center().x, c.centre.x) << c.what;
        EXPECT_DOUBLE_EQ(button->center().y, c.centre.y) << c.what;
    }
    EXPECT_EQ(taps, 0) << "a drag is no tap";
}

TEST_F(WapMoveViewTest, OnlyATouchThatDidNotMoveIsATap) {
    auto holder = self();
    button->setDelegate(holder);
    ui::EventInjector input(window);
    // The swipe sends moves even though both ends are the same point, so the tap is decided by
    // whether the touch moved and not by the distance covered.
    ASSERT_TRUE(input.swipe({100, 100}, {100, 100}));
    EXPECT_EQ(taps, 0) << "a drag that ends where it began still moved";
    ASSERT_TRUE(input.tap({100, 100}));
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(button->center().x, 100);
    button->setDelegate({});
    ASSERT_TRUE(input.tap({100, 100}));  // without a delegate nothing is told
    EXPECT_EQ(taps, 1);
}

TEST_F(WapMoveViewTest, FadesThreeSecondsAfterAlphaDesUnlessTouched) {
    button->alphaDes();
    // 2.9 and then 3.1 seconds in all lie on either side of the three second delay.
    advance(2.9);
    EXPECT_DOUBLE_EQ(button->alpha(), 1.0);
    advance(0.2);
    EXPECT_DOUBLE_EQ(button->alpha(), 0.5);

    button->alphaDes();
    // Stops one second short of the fade. The five seconds after the touch run well past it, so an
    // alpha still at 1.0 shows that the fade was cancelled and not just put off.
    advance(2.0);
    button->touchesBegan({18, 18});  // a touch cancels the fade and brings the button back
    EXPECT_DOUBLE_EQ(button->alpha(), 1.0);
    advance(5.0);
    EXPECT_DOUBLE_EQ(button->alpha(), 1.0);
}

// The More screen, presented in its own navigation controller over the window's screen.
class MoreControllerTest : public MoreScreenTest {
protected:
    std::shared_ptr<MoreController> present(const ns::Value& copyright) {
        state().copyrightDict = copyright;
        state().myCilentFlag = "4321";
        base = std::make_shared<ui::ViewController>();
        window->setRootViewController(base);
        auto more = MoreController::create();
        nav = ui::NavigationController::create(more);
        base->presentViewController(nav, false);
        window->layoutIfNeeded();
        return more;
    }
    // Collects the text of each label directly in a cell's content view, row by row, so a second
    // label in a row would show up as an extra title.
    std::vector<std::string> titles(const MoreController& more) const {
        std::vector<std::string> out;
        auto& table = *more.tableView();
        for (int r = 0; r < table.numberOfRowsInSection(0); ++r) {
            auto cell = table.cellForRowAtIndexPath({0, r});
            for (const auto& v : cell->contentView()->subviews())
                if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) out.push_back(label->text());
        }
        return out;
    }
    // Finds the row's background by its tag; the result is null when there is no image view under
    // that tag.
    std::shared_ptr<ui::ImageView> piece(const MoreController& more, int row) const {
        auto cell = more.tableView()->cellForRowAtIndexPath({0, row});
        return std::dynamic_pointer_cast<ui::ImageView>(
            cell->contentView()->viewWithTag(MoreController::kBackgroundTag));
    }

    std::shared_ptr<ui::ViewController> base;
    std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(MoreControllerTest, RowsFollowTheDisclaimerSetting) {
    // The setting is given as a boolean here and as the string "1" further down, and both forms
    // have to be understood.
    auto without = present(ns::Value(ns::Dictionary{{"disclaimerDeclare", ns::Value(false)}}));
    EXPECT_EQ(titles(*without), (std::vector<std::string>{"关于", "应用简介", "分享"}));
    EXPECT_TRUE(nav->isNavigationBarHidden());
    ui::EventInjector input(window);
    EXPECT_TRUE(input.findText("更多"));
    base->dismissViewController(false);

    auto with = present(ns::Value(ns::Dictionary{{"disclaimerDeclare", ns::Value("1")}}));
    EXPECT_EQ(titles(*with), (std::vector<std::string>{"关于", "应用简介", "免责声明", "分享"}));
    // Turns the icons back into file names by their widths. The order is that of the rows, so the
    // first row has cell2 and the second cell1.
    std::vector<std::string> icons;
    for (const auto& icon : with->imageData().at(0)) icons.push_back(nameOf(icon));
    EXPECT_EQ(icons, (std::vector<std::string>{"sys_more_cell2.png", "sys_more_cell1.png",
                                               "sys_more_cell3.png", "sys_more_cell5.png"}));
    // Top, middle, middle, bottom: each with its picture, frame and separator.
    struct Expect {
        const char* picture;
        ui::Rect frame;
        bool lineHidden;
    } rows[] = {{"sys_more_top.png", {10, 6, 300, 44}, false},
                {"sys_more_middle.png", {10, 0, 300, 50}, false},
                {"sys_more_middle.png", {10, 0, 300, 50}, false},
                {"sys_more_bottom.png", {10, 0, 300, 44}, true}};
    // The frames join up across rows 50 high: the top piece leaves 6 free above (6 + 44 = 50), the
    // middle ones fill the row, and the bottom piece ends at 44 and leaves 6 below. Only the last
    // row hides its line.
    for (int r = 0; r < 4; ++r) {
        auto p = piece(*with, r);
        ASSERT_TRUE(p);
        EXPECT_EQ(nameOf(p->image()), rows[r].picture) << r;
        EXPECT_EQ(p->frame(), rows[r].frame) << r;
        auto cell = with->tableView()->cellForRowAtIndexPath({0, r});
        EXPECT_EQ(cell->contentView()->viewWithTag(MoreController::kLineTag)->isHidden(), rows[r].lineHidden)
            << r;
        EXPECT_DOUBLE_EQ(with->tableView()->rectForRowAtIndexPath({0, r}).height(), 50);
    }
}

TEST_F(MoreControllerTest, RowPositionsAndTheirPictures) {
    using P = MoreController::RowPosition;
    // Row 0 of 1 is both the first and the last row and has to count as Single, neither Top nor
    // Bottom.
    struct Case {
        int row, count;
        P position;
        const char* normal;
        const char* high;
    } cases[] = {
        {0, 1, P::Single, "sys_more_single.png", "sys_more_singlehigh.png"},
        {0, 3, P::Top, "sys_more_top.png", "sys_more_tophigh.png"},
        {1, 3, P::Middle, "sys_more_middle.png", "sys_more_middlehigh.png"},
        {2, 3, P::Bottom, "sys_more_bottom.png", "sys_more_bottomhigh.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoreController::positionOf(c.row, c.count), c.position) << c.row << "/" << c.count;
        EXPECT_EQ(MoreController::backgroundPicture(c.position, false), c.normal);
        EXPECT_EQ(MoreController::backgroundPicture(c.position, true), c.high);
    }
}

TEST_F(MoreControllerTest, AHighlightedRowShowsItsHighlightPictureUntilReleased) {
    auto more = present(ns::Value(ns::Dictionary{}));
    auto& table = *more->tableView();
    // Calls the table's delegate methods directly, so the highlight stays until the matching call
    // and the pictures can be read in between.
    more->didHighlightRowAtIndexPath(table, {0, 1});
    EXPECT_EQ(more->selectIndexPath(), (ui::IndexPath{0, 1}));
    EXPECT_EQ(nameOf(piece(*more, 1)->image()), "sys_more_middlehigh.png");
    // The neighbouring row keeps its normal picture.
    EXPECT_EQ(nameOf(piece(*more, 0)->image()), "sys_more_top.png");
    more->didUnhighlightRowAtIndexPath(table, {0, 1});
    EXPECT_EQ(nameOf(piece(*more, 1)->image()), "sys_more_middle.png");
}

TEST_F(MoreControllerTest, PageRowsPushThePlatformPagesOfTheApp) {
    struct Case {
        const char* title;
        std::string url;
    } cases[] = {
        {"关于", std::string(kBase) + "vip_about.action?copyright.appId=4321"},
        {"应用简介", std::string(kBase) + "vip_note.action?copyright.appId=4321"},
        {"免责声明", std::string(kBase) + "client/disclaimer.jsp?appId=4321"},
    };
    for (const auto& c : cases) {
        // Each case presents a new screen with the disclaimer turned on, because the third title
        // has no row without it.
        auto more = present(ns::Value(ns::Dictionary{{"disclaimerDeclare", ns::Value(true)}}));
        ui::EventInjector input(window);
        ASSERT_TRUE(input.tapText(c.title)) << c.title;
        auto page = std::dynamic_pointer_cast<OnePageMoreAboutView>(nav->topViewController());
        ASSERT_TRUE(page) << c.title;
        EXPECT_EQ(page->topTitle(), c.title);
        EXPECT_EQ(page->url(), c.url);
        // Asks for the view so that it is loaded before the web view is read.
        page->view();
        EXPECT_EQ(page->webView()->loadedURLs(), std::vector<std::string>{c.url});
        EXPECT_FALSE(more->tableView()->indexPathForSelectedRow()) << "the row is deselected";
        base->dismissViewController(false);
    }
}

TEST_F(MoreControllerTest, ShareContentNeverCarriesNullText) {
    // This string hides the fixture's member of the same name, which is a view controller.
    const std::string base = kBase;
    struct Case {
        // The text is the content, a newline and the link as given, so with an empty link it is
        // just "好应用\n", even though url falls back to the service base. A missing link leaves url
        // empty instead. A missing or null content becomes an empty string in both text and title.
        ns::Value copyright;
        MoreController::ShareContent expected;
        const char* what;
    } cases[] = {
        {ns::Value(ns::Dictionary{{"shareContent", ns::Value("好应用")},
                                  {"shareUrl", ns::Value("http://s.test/a")}}),
         {"好应用\nhttp://s.test/a", "好应用", "-来自《茶馆》", "http://s.test/a"},
         "both set"},
        {ns::Value(ns::Dictionary{{"shareContent", ns::Value("好应用")}, {"shareUrl", ns::Value("")}}),
         {"好应用\n", "好应用", "-来自《茶馆》", base},
         "an empty link shares the service base URL"},
        {ns::Value(ns::Dictionary{{"shareContent", ns::Value("好应用")}}),
         {"好应用\n", "好应用", "-来自《茶馆》", ""},
         "a missing link shares none"},
        {ns::Value(ns::Dictionary{{"shareUrl", ns::Value("http://s.test/a")}}),
         {"\nhttp://s.test/a", "", "-来自《茶馆》", "http://s.test/a"},
         "a missing content"},
        {ns::Value(ns::Dictionary{{"shareContent", ns::Value()}}),
         {"\n", "", "-来自《茶馆》", ""},
         "a null content"},
    };
    for (const auto& c : cases) {
        auto share = MoreController::shareContent(c.copyright, "茶馆", base);
        EXPECT_EQ(share.text, c.expected.text) << c.what;
        EXPECT_EQ(share.title, c.expected.title) << c.what;
        EXPECT_EQ(share.description, c.expected.description) << c.what;
        EXPECT_EQ(share.url, c.expected.url) << c.what;
    }
}

TEST_F(MoreControllerTest, TheShareRowShowsTheSheetOverTheBackdrop) {
    // The share description takes the app's name from the root controller, so one with a name must
    // be there before the row is tapped.
    app().rootController = std::make_shared<RootController>();
    app().rootController->cilentName = "茶馆";
    auto more = present(ns::Value(ns::Dictionary{{"shareContent", ns::Value("来喝茶")}}));
    ASSERT_TRUE(more->shareView()->isHidden());
    ASSERT_TRUE(more->blurView()->isHidden());
    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapText("分享"));
    const auto& sheet = *more->shareView();
    EXPECT_FALSE(sheet.isHidden());
    EXPECT_FALSE(more->blurView()->isHidden());
    EXPECT_EQ(sheet.viewController(), more);
    // This dictionary has no link, so the text ends at the newline and the address is empty, as
    // for a missing link in the share content cases.
    EXPECT_EQ(sheet.shareText(), "来喝茶\n");
    EXPECT_EQ(sheet.shareTitle(), "来喝茶");
    EXPECT_EQ(sheet.shareDesription(), "-来自《茶馆》");
    EXPECT_EQ(sheet.shareUrl(), "");
    EXPECT_EQ(nav->topViewController(), more) << "sharing pushes nothing";
}

TEST_F(MoreControllerTest, TheCloseButtonDismissesTheScreen) {
    present(ns::Value(ns::Dictionary{}));
    // Makes sure the screen is up first; otherwise the last check would pass without the button
    // doing anything.
    ASSERT_EQ(base->presentedViewController(), nav);
    ui::EventInjector input(window);
    // The tap lands at (31, 42) in the window.
    ASSERT_TRUE(input.tap({7 + 24, 20 + 7 + 15}));
    EXPECT_FALSE(base->presentedViewController());
}

}  // namespace
