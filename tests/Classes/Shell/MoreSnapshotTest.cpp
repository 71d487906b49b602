/*
 * Draws the More screen, its share sheet and the in-app browser into PNG files in the test output
 * directory, and checks a few texts and pixels of the result. The first fixture writes plain
 * coloured pictures into a temporary folder and points the main bundle at it; the second adds a
 * running platform server, service settings that lead to it and an HTML web engine. A test builds
 * a controller, wraps it in a navigation controller, makes that the window's root and lays the
 * window out before anything is rendered. Rendered bitmaps have two pixels per point, so point
 * coordinates are doubled before a pixel is read.
 */
#include <gtest/gtest.h>

#include "Classes/ShareAndFunctions/OnePageMoreAboutView.h"
#include "Classes/ShareAndFunctions/ShareView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/MoreController.h"
#include "Classes/Shell/PushWebSiteCtr.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/WebView.h"
#include "Platform/Web/HtmlWebEngine.h"
#include "PlatformServer/Server.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace {

// Pictures for a person to look at: the More screen and the in-app browser, drawn with stand-in
// pictures of the application package.
class MoreSnapshotTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        // The resource path belongs to the whole process, so the old one is kept here and put back
        // in TearDown; otherwise later tests would look for pictures in this test's temporary
        // folder.
        savedBundle = ns::Bundle::mainBundle().resourcePath();
        const auto dir = bundle.path();
        const auto row = ui::Color::rgba(0.18, 0.22, 0.3);
        const auto high = ui::Color::rgba(0.3, 0.45, 0.65);
        writePicture(dir, "sys_more_bg.jpg", 320, 548, ui::Color::rgba(0.1, 0.12, 0.18));
        writePicture(dir, "sys_more_topbg.png", 320, 64, ui::Color::rgba(0.2, 0.3, 0.45));
        writePicture(dir, "sys_more_close.png", 30, 30, ui::Color::rgba(0.9, 0.9, 0.9));
        writePicture(dir, "sys_more_cellline.png", 300, 2, ui::Color::rgba(0.4, 0.4, 0.45));
        for (const char* name :
             {"sys_more_single.png", "sys_more_top.png", "sys_more_middle.png", "sys_more_bottom.png"})
            writePicture(dir, name, 300, 44, row);
        // The highlighted pieces have the same size as the normal ones and a lighter blue, so a
        // highlight changes the colour of a row but not its layout.
        for (const char* name : {"sys_more_singlehigh.png", "sys_more_tophigh.png", "sys_more_middlehigh.png",
                                 "sys_more_bottomhigh.png"})
            writePicture(dir, name, 300, 44, high);
        for (const char* name :
             {"sys_more_cell1.png", "sys_more_cell2.png", "sys_more_cell3.png", "sys_more_cell5.png"})
            writePicture(dir, name, 20, 20, ui::Color::rgba(0.95, 0.75, 0.2));
        writePicture(dir, "buy_topmenubg.png", 320, 64, ui::Color::rgba(0.31, 0.78, 0.97));
        for (const char* name : {"sys_push_pre.png", "sys_push_next.png", "sys_push_reload.png"})
            writePicture(dir, name, 21, 24, ui::Color::whiteColor());
        for (const char* name : {"sys_push_preno.png", "sys_push_nextno.png"})
            writePicture(dir, name, 21, 24, ui::Color::rgba(0.5, 0.5, 0.5));
        writePicture(dir, "sys_push_website.png", 44, 15, ui::Color::rgba(0.2, 0.3, 0.45));
        // The path is switched after the pictures are written and before a test creates its
        // controller, so a picture looked up while a screen is built is already there.
        ns::Bundle::mainBundle().setResourcePath(dir);
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        ShellTest::TearDown();
    }
    testing_support::TempDir bundle;
    std::filesystem::path savedBundle;
};

TEST_F(MoreSnapshotTest, MoreScreenWithTheDisclaimerRow) {
    // The flag has to be in the shared state before the table is built, because the text 免责声明 is
    // looked for in the finished screen below.
    state().copyrightDict = ns::Value(ns::Dictionary{{"disclaimerDeclare", ns::Value(true)}});
    auto more = MoreController::create();
    auto nav = ui::NavigationController::create(more);
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    // The highlight callback is called directly with section 0, row 1. No touch is sent, so the
    // row stays highlighted while the picture is taken and no page opens.
    more->didHighlightRowAtIndexPath(*more->tableView(), {0, 1});
    ui::EventInjector input(window);
    for (const char* text : {"更多", "关于", "应用简介", "免责声明", "分享"})
        EXPECT_TRUE(input.findText(text)) << text;
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "shell-more-screen.png"));
    // The sampled point is x 160 and y 20 + 44 + 10 + 50 + 25 = 149, which is pixel (320, 298) in
    // the bitmap.
    auto shot = render::Snapshot::render(*window);
    // The second row's background piece shows its highlight picture.
    auto rowPixel = shot.pixel(2 * 160, 2 * (20 + 44 + 10 + 50 + 25));
    EXPECT_GT(rowPixel.blue, rowPixel.red);
}

TEST_F(MoreSnapshotTest, TheShareSheetShowsOverTheScreenBlurred) {
    auto more = MoreController::create();
    auto nav = ui::NavigationController::create(more);
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    more->shareView()->shareContentViewMoveUp();
    // Half a second of test time lets the sheet move up before the state of the blur view is read.
    advance(0.5);
    ASSERT_FALSE(more->blurView()->isHidden());
    EXPECT_EQ(more->blurView()->blurRadius(), 4);
    const auto blurred = render::Snapshot::render(*window);
    blurred.writePng(testing_support::outDir() / "shell-more-share.png");
    // The same screen is drawn again with radius 0. This gives a reference that differs in the
    // blur alone, so the pixel checks compare two pictures and need no fixed colours.
    more->blurView()->setBlurRadius(0);
    const auto sharp = render::Snapshot::render(*window);
    // One point left of the first row's piece (x 10), the blurred screen takes in the row's
    // lighter colour; well inside the screen's plain backdrop both agree.
    const int rowY = 2 * (20 + 44 + 10 + 6 + 22);
    // The extra 1 asks for a real difference rather than a rounding step. At x 9 the sample lies
    // just outside the row, at x 11 just inside it, where the darker backdrop is mixed in and
    // lowers the blue. The row's y is 2 * 102 = 204 pixels.
    EXPECT_GT(blurred.pixel(2 * 9, rowY).blue, sharp.pixel(2 * 9, rowY).blue + 1);
    EXPECT_LT(blurred.pixel(2 * 11, rowY).blue, sharp.pixel(2 * 11, rowY).blue);
    EXPECT_TRUE(blurred.pixel(2 * 160, 2 * 500) == sharp.pixel(2 * 160, 2 * 500));
}

TEST_F(MoreSnapshotTest, InAppBrowserWithItsBars) {
    auto browser = PushWebSiteCtr::create();
    browser->setUrl("www.example.test");
    browser->setTopTitle("访问链接");
    auto nav = ui::NavigationController::create(browser);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    // This fixture installs no web engine, so the test hands over the HTML itself and ends the
    // load by hand. The derived fixture below waits for a real load instead.
    browser->webView()->loadHTMLString("<p>page</p>");
    browser->webView()->finishLoad();
    advance(0);
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "shell-browser.png"));
    // Five seconds pass between the two pictures, so the second one records the browser after its
    // bars have had time to go away.
    advance(5.0);
    ASSERT_TRUE(
        render::Snapshot::writePng(*window, testing_support::outDir() / "shell-browser-bars-hidden.png"));
}

// The same screens with the program's web engine, showing the pages the platform server serves.
class WebPageSnapshotTest : public MoreSnapshotTest {
protected:
    // The server must be running before its base URL is read, and the settings must hold that URL
    // before a test creates a controller that builds an address from them. Just the base URL is
    // changed; the other settings are copied from the current ones.
    void SetUp() override {
        MoreSnapshotTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path() / "sandbox"));
        ASSERT_TRUE(server.start()) << server.error();
        savedSettings = ServiceSettings::current();
        ServiceSettings settings = savedSettings;
        settings.serviceBaseUrl = server.baseUrl();
        ServiceSettings::set(settings);
        ui::WebEngine::install(std::make_shared<web::HtmlWebEngine>());
    }
    void TearDown() override {
        // The engine is removed first and the workers are joined next, so no worker is still
        // running when the old settings come back and the base fixture tears down.
        ui::WebEngine::install(nullptr);
        loop().joinWorkers();
        ServiceSettings::set(savedSettings);
        MoreSnapshotTest::TearDown();
    }
    bool loaded(const ui::WebView& web) {
        // Both conditions are needed: a view that has not begun to load is not loading either, and
        // it has no page yet. The result is false if the wait ends without a page.
        return runUntil([&] { return !web.isLoading() && web.page(); });
    }
    // Pixels of text (dark) and of colour (neither grey nor white) in a rectangle of points.
    static std::pair<int, int> inkAndColour(const render::Bitmap& b, ui::Rect r) {
        int ink = 0, colour = 0;
        for (int y = int(r.y() * 2); y < int(r.maxY() * 2); ++y)
            for (int x = int(r.x() * 2); x < int(r.maxX() * 2); ++x) {
                auto p = b.pixel(x, y);
                // The two counts are independent. A dark red of (100, 0, 0) adds to both, since
                // its channels are below 110 and lie 100 apart, while a light grey of (200, 200,
                // 200) adds to neither.
                ink += p.red < 110 && p.green < 110 && p.blue < 110;
                colour += std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) > 40;
            }
        return {ink, colour};
    }

    platform_server::Server server;
    ServiceSettings savedSettings;
};

TEST_F(WebPageSnapshotTest, TheAboutRowOpensTheServedAboutPage) {
    state().myCilentFlag = "100001";
    auto more = MoreController::create();
    auto nav = ui::NavigationController::create(more);
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapText("关于"));
    // The tap starts a push; a second of test time lets it finish before the top controller is
    // read.
    advance(1);
    auto about = std::dynamic_pointer_cast<OnePageMoreAboutView>(nav->topViewController());
    ASSERT_TRUE(about);
    ASSERT_TRUE(loaded(*about->webView()));
    EXPECT_EQ(about->webView()->url(), server.baseUrl() + "vip_about.action?copyright.appId=100001");
    EXPECT_EQ(about->webView()->stringByEvaluatingJavaScript("document.title"), "关于我们");
    auto shot = render::Snapshot::render(*window);
    shot.writePng(testing_support::outDir() / "shell-more-about-page.png");
    // Under the bar: the page's heading and text, and its picture.
    auto [ink, colour] = inkAndColour(shot, {0, 64, 320, 300});
    // The rectangle covers 640 by 600 pixels, which is 384000. The limits are therefore low floors
    // that a blank page misses, not measurements of the exact text or picture.
    EXPECT_GT(ink, 3000);
    EXPECT_GT(colour, 4000);
}

TEST_F(WebPageSnapshotTest, TheInAppBrowserShowsItsPage) {
    auto browser = PushWebSiteCtr::create();
    browser->setUrl(server.baseUrl() + "preview/help.html");
    browser->setTopTitle("访问链接");
    auto nav = ui::NavigationController::create(browser);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    ASSERT_TRUE(loaded(*browser->webView()));
    // The load is already complete here; this step gives the loop a turn, without moving the time
    // on, before the picture is taken.
    advance(0);
    auto shot = render::Snapshot::render(*window);
    shot.writePng(testing_support::outDir() / "shell-browser-help-page.png");
    EXPECT_GT(inkAndColour(shot, {0, 64, 320, 300}).first, 3000);
}

}  // namespace
