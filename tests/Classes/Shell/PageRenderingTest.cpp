/*
 * Checks how a MainController turns page items into views, and tests the static helpers for loader
 * lookup, splash fitting, colours and contact details. The plain tests call static functions and
 * need no running app. The fixture tests go through page(), which writes the items to a package
 * file, parses them back and loads a new controller's view. State in the shared AppState and
 * LumoraAppDelegate carries over from one page to the next within a test, so it is set before the
 * page that should see it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/ShellFixture.h"
#include "tests/support/ModuleCodes.h"

namespace shell_test {
namespace {

TEST(ModuleTypeDispatch, EveryDrawingCodeHasItsLoaderAndNoOtherCodeHasOne) {
    std::vector<int> drawing;
    // Code 8 lies inside the range but has no loader, so it is left out here and appears in the
    // negative list below.
    for (int code = 1; code <= 16; ++code)
        if (code != 8) drawing.push_back(code);
    for (int code : {4001, 4002, 4003, 4006, 4007, 4008, 4011, 4012, 4013, 5008}) drawing.push_back(code);
    // The modules' codes have their loaders whether or not a module draws them yet.
    for (int code : testing_support::kModuleCodes) drawing.push_back(code);
    for (int code : drawing) EXPECT_TRUE(MainController::loaderForModuleType(code)) << code;
    // Covers both ends of the 1 to 16 range (0 and 17), gaps between valid codes such as 4004 and
    // 4009, and a negative value. Each must give a null loader.
    for (int code : {0, 8, 17, 4004, 4005, 4009, 4010, 5009, 5015, 3001, -1})
        EXPECT_FALSE(MainController::loaderForModuleType(code)) << code;

    using M = MainController;
    // Pins the exact loader, not just that there is one. Codes may share a loader: 10 and 4011 use
    // the gallery, and 5002, 5010 and 5012 the info list. Neighbours may also differ: 5013 has the
    // product list.
    const std::pair<int, M::Loader> shared[] = {
        {1, &M::loadButtonViewWithItem},
        {2, &M::loadImageViewWithItem},
        {7, &M::loadTableViewWithItem},
        {4001, &M::loadTableView1WithItem},
        {10, &M::loadPicGalleryViewWithItem},
        {4011, &M::loadPicGalleryViewWithItem},
        {5002, &M::loadDynamicInfoListViewWithItem},
        {5010, &M::loadDynamicInfoListViewWithItem},
        {5012, &M::loadDynamicInfoListViewWithItem},
        {5013, &M::loadDynamicProductListViewWithItem},
    };
    for (const auto& [code, loader] : shared) EXPECT_TRUE(M::loaderForModuleType(code) == loader) << code;
}

TEST(SplashSize, AWideOrTallPictureIsFittedToTheContentView) {
    struct Case {
        ui::Size picture, expected;
    };
    // A picture inside the limits keeps its size, so 200 x 100 is not enlarged. 640 x 400 is too
    // wide for 320 and is halved to 320 x 200.
    const Case cases[] = {
        {{320, 548}, {320, 548}},
        {{200, 100}, {200, 100}},
        {{640, 400}, {320, 200}},
        {{640, 960}, {640.0 * 460 / 960, 460}},  // the height rule replaces the width rule's result
    };
    for (const Case& c : cases) {
        // Only the 960-high picture gets the lower, 460-high view. The width rule alone would make
        // it 320 x 480, still too tall, so the height rule scales the original size instead and
        // gives a width of about 306.67.
        ui::Size size = MainController::splashSize(c.picture, {320, c.picture.height == 960 ? 460.0 : 548.0});
        EXPECT_NEAR(size.width, c.expected.width, 1e-9);
        EXPECT_NEAR(size.height, c.expected.height, 1e-9);
    }
}

TEST(RootControllerHelpers, ColourEmailAndTelephoneRules) {
    // Colour parts are fractions of 1, so they are scaled to 255 and rounded before comparing.
    // Alpha is compared as it is and must equal the argument.
    auto rgb = [](std::string_view text) {
        ui::Color c = RootController::getColor(text, 0.5);
        return std::vector<double>{std::round(c.red * 255), std::round(c.green * 255),
                                   std::round(c.blue * 255), c.alpha};
    };
    EXPECT_EQ(rgb("FF8000"), (std::vector<double>{255, 128, 0, 0.5}));
    // With eight digits the leading pair is ignored. It does not become the alpha either: 0x80 /
    // 255 would be about 0.502, not the 0.5 passed in.
    EXPECT_EQ(rgb("80FF8000"), rgb("FF8000"));
    EXPECT_EQ(rgb("ff8000"), rgb("FF8000"));
    // Text that gives no usable colour comes out black but keeps the alpha passed in.
    for (const char* black : {"FFF", "", "GG0000"})
        EXPECT_EQ(rgb(black), (std::vector<double>{0, 0, 0, 0.5}));

    // The last part of the address may have two letters (cn) or seven (teashop), but not one. The
    // whole text has to match, so a leading blank or a trailing exclamation mark fails.
    for (const char* ok : {"tea@corner.cn", "a.b+c@x-y.shop", "tea@corner.teashop"})
        EXPECT_TRUE(RootController::validateEmail(ok)) << ok;
    for (const char* bad : {"tea@corner.c", "@corner.cn", " tea@corner.cn", "tea@corner.cn!"})
        EXPECT_FALSE(RootController::validateEmail(bad)) << bad;

    // A number starting with 1 may have 10 or 11 digits, not 12. One starting with 0 has a lower
    // and an upper length limit: the longest one accepted here fails below with one more digit.
    // Letters and blanks are refused.
    for (const char* ok : {"13800138000", "1380013800", "0571888888", "05718888888888888888"})
        EXPECT_TRUE(RootController::validateTelephone(ok)) << ok;
    for (const char* bad : {"", "138001380001", "2380013800", "0571888", "057188888888888888888", "1abc0013800",
                            "13800 38000"})
        EXPECT_FALSE(RootController::validateTelephone(bad)) << bad;

    EXPECT_NEAR(RootController::changeStrToFloat("80"), 128 / 255.0, 1e-12);
    // The index counts digit pairs from the right: 0 is the last pair, 33, and 2 the first, 11.
    // Index 3 lies beyond the text and gives 0.
    EXPECT_EQ(RootController::changeToIntByStr("112233", 0), 0x33);
    EXPECT_EQ(RootController::changeToIntByStr("112233", 2), 0x11);
    EXPECT_EQ(RootController::changeToIntByStr("112233", 3), 0);
}

// Launches the app for each test and keeps one root controller that the pages share. Its first
// page id is 1 while page() uses id 7, so a test that needs a main page sets secondPageId to 7
// itself.
class PageRenderingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        writeAppId("31", "");
        launch();
        root = std::make_shared<RootController>();
        root->firstPageId = "1";
    }
    // A page of the items, loaded, with optional bars of these heights.
    std::shared_ptr<MainController> page(const std::string& items, double topH = 0, double bottomH = 0) {
        auto info = std::make_shared<LumoraPageInfo>();
        info->pageId = "7";
        // The item list is optional, so it must hold an array before push_back can reach through
        // it.
        info->items = ns::Array{};
        for (const ns::Value& item : itemsOf(items)) info->items->push_back(item);
        auto controller = std::make_shared<MainController>();
        controller->rootController = root;
        controller->pageInfo = info;
        // A height of 0 leaves the bar's info unset, so the page has no such bar. Heights travel
        // as text, and 44 becomes 44.000000, which must still be read as 44.
        if (topH) {
            controller->topInfo = std::make_shared<TopNavigationInfo>();
            controller->topInfo->h = std::to_string(topH);
        }
        if (bottomH) {
            controller->bottomInfo = std::make_shared<BottomTabbarInfo>();
            controller->bottomInfo->h = std::to_string(bottomH);
        }
        // Asking for the view loads it, so the root, the page info and the bars have to be set
        // before this line.
        controller->view();
        return controller;
    }
    // Sends the JSON objects through a page file and the parser, so the items have the form the
    // app itself works with. The file is overwritten on each call and parsed at once. A page
    // without an item list gives an empty array.
    ns::Array itemsOf(const std::string& items) {
        writePackageFile("p.json", pageFile("7", items));
        auto info = LumoraPageInfoJson().parserJson("p.json", package().string());
        return info->items.value_or(ns::Array{});
    }

    std::shared_ptr<RootController> root;
};

TEST_F(PageRenderingTest, AreasContentHeightAndTheFrameRule) {
    // The bars take 44 + 49 = 93 of the 548 points. The body begins below the top bar, and without
    // items the content is as high as the body.
    auto bars = page("", 44, 49);
    EXPECT_EQ(bars->mainView->frame(), (ui::Rect{0, 44, 320, 548 - 93}));
    EXPECT_EQ(bars->topView->frame(), (ui::Rect{0, 0, 320, 44}));
    EXPECT_EQ(bars->bottomView->frame(), (ui::Rect{0, 548 - 49, 320, 49}));
    EXPECT_EQ(bars->scrollView->contentSize(), (ui::Size{320, 548 - 93}));

    auto inside = page(buttonItem(0, 10, 100, 40, "a", "2"));
    EXPECT_EQ(inside->contentHeight, 548) << "items inside the body leave the body height";

    // The button ends at 860 + 40 = 900 and sets the content height. The item with code 8 would
    // end at 2010, but it draws nothing and must not count.
    auto tall = page(buttonItem(0, 860, 100, 40, "a", "2") + "," +
                     R"({"sys_moduleType":"8","sys_y":"2000","sys_h":"10"},{"sys_moduleType":"5009"})");
    EXPECT_EQ(tall->contentHeight, 900);
    EXPECT_EQ(tall->scrollView->contentSize().height, 900);
    EXPECT_EQ(tall->scrollView->subviews().size(), 1u) << "codes 8 and 5009 draw nothing";

    // A height of 0 stretches the item to the end of the body: 548 - 300 = 248. The second item
    // starts at 600, where the same sum would be -52, so its height is held at 0.
    auto zero = page(buttonItem(0, 300, 100, 0, "a", "2") + "," + buttonItem(0, 600, 100, -5, "b", "2"));
    ASSERT_EQ(zero->scrollView->subviews().size(), 2u);
    EXPECT_EQ(zero->scrollView->subviews()[0]->frame().height(), 248) << "reaches the bottom of the body";
    EXPECT_EQ(zero->scrollView->subviews()[1]->frame().height(), 0) << "never below 0";
}

TEST_F(PageRenderingTest, ButtonItemCarriesItsLinkAndLook) {
    // The alpha is given in percent, so 50 becomes 0.5. Text alignment 2 means right.
    auto p =
        page(R"({"sys_x":"10","sys_y":"20","sys_w":"100","sys_h":"40","sys_moduleType":1,"style_bgType":"1",
        "style_bgColor":"FF0000","style_bgAlpha":"50","data_text":"Go","style_textColor":"00FF00",
        "style_textBold":"1","style_textSize":"15","style_textAlign":"2","nPageId":"9","nPageType":"3"})");
    auto button = std::dynamic_pointer_cast<CustomButton>(p->scrollView->subviews().at(0));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (ui::Rect{10, 20, 100, 40}));
    EXPECT_EQ(button->backgroundColor().red, 1);
    EXPECT_EQ(button->backgroundColor().alpha, 0.5);
    // The link is kept in the button itself: nPageId ends up in nexttext, and netUrl holds the
    // page type, not an address.
    EXPECT_EQ(button->nexttext(), "9");
    EXPECT_EQ(button->netUrl(), "3");
    // The text is the last subview, above the button's background. Its frame is relative to the
    // button and so starts at 0, 0 instead of 10, 20.
    auto label = std::dynamic_pointer_cast<ui::Label>(button->subviews().back());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Go");
    EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Right);
    EXPECT_TRUE(label->font().bold);
    EXPECT_EQ(label->frame(), (ui::Rect{0, 0, 100, 40}));
}

TEST_F(PageRenderingTest, SortByZKeepsFileOrderForEqualValues) {
    auto p = page("");
    // The sort has to be stable: a and c both have 3 and keep their order. An item without sys_z
    // goes before 1, so d comes first.
    ns::Array items =
        itemsOf(R"({"sys_z":"3","n":"a"},{"sys_z":"1","n":"b"},{"sys_z":"3","n":"c"},{"n":"d"})");
    std::string order;
    for (const ns::Value& item : p->sortArrayByItemZ(items)) order += item["n"].description();
    EXPECT_EQ(order, "dbac");
}

TEST_F(PageRenderingTest, PreviewBarTogglesAndRefreshPosts) {
    AppState::shared().appPreView = true;
    auto p = page("");
    rootStack()->pushViewController(p, false);
    ASSERT_TRUE(p->preHoverView);
    EXPECT_TRUE(p->preHoverView->isHidden());
    ui::EventInjector input;
    // A tap in the middle of the empty page shows the bar, and the same tap later hides it again.
    ASSERT_TRUE(input.tap({160, 200}));
    EXPECT_FALSE(p->preHoverView->isHidden());
    int posts = 0;
    // The block refers to a local counter, so the observer must be removed before the test
    // returns.
    ns::NotificationCenter::defaultCenter().addObserver(this, MainController::kPreviewRefreshNotification,
                                                        nullptr, [&](const ns::Notification&) { ++posts; });
    // The content starts at y 20 and ends at 568. The tap lands 55 points above that end plus 20
    // down, at y 533, on the bar's refresh control.
    ASSERT_TRUE(input.tap({100, 20 + 548 - 55 + 20}));
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(posts, 1);
    ASSERT_TRUE(input.tap({160, 200}));
    EXPECT_TRUE(p->preHoverView->isHidden());
}

// The recommendation button outlives the pages that show it: it is moved to the main page on
// screen, which gives it its wall setting and badge, and it never calls a page that is gone.
TEST_F(PageRenderingTest, TheKeptRecommendationButtonFollowsTheMainPageOnScreen) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    // Matches the id that page() gives its pages, which makes them main pages and lets them take
    // over the button.
    root->secondPageId = "7";
    state.copyrightDict = ns::Value(ns::Dictionary{{"isWall", ns::Value("1")}});
    // A count of 12 is shown as N, while the 3 used further down is shown as a digit.
    app.adCount = "12";
    app.adCountNew = "40";
    auto first = page("");
    ASSERT_TRUE(app.recommendBtn);
    auto button = app.recommendBtn;
    EXPECT_EQ(button->superview(), state.window);
    EXPECT_FALSE(button->isHidden());
    auto label = std::dynamic_pointer_cast<ui::Label>(button->viewWithTag(2));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "N");
    EXPECT_FALSE(label->isHidden());

    // The page goes away but the window still holds the button. A tap now must neither save a
    // count nor hide the badge.
    first.reset();
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);  // its page is gone: nothing
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults()
                    .objectForKey(MainController::kRecommendCountKey)
                    .isMissing());
    EXPECT_FALSE(label->isHidden());

    // Without a wall the button is hidden, yet loading the page still brings the badge text up to
    // date.
    state.copyrightDict = ns::Value(ns::Dictionary{{"isWall", ns::Value("0")}});
    app.adCount = "3";
    auto second = page("");
    EXPECT_EQ(app.recommendBtn, button) << "one button for the run";
    EXPECT_TRUE(button->isHidden()) << "this app has no wall";
    EXPECT_EQ(label->text(), "3");

    // A count of 0 hides both the label with tag 2 and the view with tag 1.
    app.adCount = "0";
    state.copyrightDict = ns::Value(ns::Dictionary{{"isWall", ns::Value("1")}});
    auto third = page("");
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(button->viewWithTag(1)->isHidden());

    app.adCount = "5";
    auto fourth = page("");
    // What the tap saves is adCountNew, still 40 from the start of the test, and not the 5 shown
    // in the badge.
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    loop().joinWorkers();
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults()
                  .stringForKey(MainController::kRecommendCountKey)
                  .value_or(""),
              "40");
    EXPECT_TRUE(label->isHidden()) << "the tap clears the badge";
}

}  // namespace
}  // namespace shell_test
