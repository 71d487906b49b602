/*
 * Tests the in-app web browser and the screen that shows a download code picture, which can open a
 * link in that browser. The browser is pushed or presented by open(), its web view is told by the
 * test when a load finishes or fails, and advance() moves the clock for timers and deferred work.
 * The code screen fetches its picture from a local server, so its tests wait for the request or
 * the image before tapping. Download host and photo album are shared by the whole process and are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/Photo.h"
#include "Classes/Shell/MoreCodeCtr.h"
#include "Classes/Shell/PushWebSiteCtr.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "PlatformServer/Server.h"
#include "tests/Classes/Shell/MoreScreenSupport.h"

namespace {

TEST(PushWebSiteCtrAddress, ASchemeIsAddedOnlyWhenTheAddressHasNone) {
    struct Case {
        const char* given;
        const char* loaded;
    } cases[] = {
        {"www.example.test/page", "http://www.example.test/page"},
        {"http://www.example.test", "http://www.example.test"},
        {"https://www.example.test/a?b=1", "https://www.example.test/a?b=1"},
        {"HTTPS://WWW.EXAMPLE.TEST", "HTTPS://WWW.EXAMPLE.TEST"},
        {"www.example.test:8080/x", "http://www.example.test:8080/x"},
        {"", "http://"},
    };
    for (const auto& c : cases) EXPECT_EQ(PushWebSiteCtr::addressToLoad(c.given), c.loaded) << c.given;
}

// The browser pushed on a navigation stack (isScan) or presented over the window's screen.
class PushWebSiteCtrTest : public MoreScreenTest {
protected:
    // Each call builds a new navigation stack and replaces base and nav, so a test that opens
    // twice must read them after the second call. The scan flag has to agree with how the browser
    // is shown, because its close button pops in one case and dismisses in the other.
    std::shared_ptr<PushWebSiteCtr> open(const std::string& url, bool scan, const std::string& title = "") {
        base = std::make_shared<ui::ViewController>();
        nav = ui::NavigationController::create(base);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        auto browser = PushWebSiteCtr::create();
        // Address, title and flag are set before the browser is shown, so they are in place when
        // its view is built and the load starts.
        browser->setUrl(url);
        browser->setTopTitle(title);
        browser->setIsScan(scan);
        if (scan) {
            nav->pushViewController(browser, false);
        } else {
            nav->presentViewController(browser, false);
        }
        // Lays the window out now, so that callers can read frames and inject taps straight away.
        window->layoutIfNeeded();
        return browser;
    }
    // A touch on the page as its recognisers see it. (The stand-in web view's page scroll view does
    // not lead back to the web view in hit tests, so the recognisers are driven here.)
    static void touchPage(PushWebSiteCtr& browser, ui::Gesture::Kind kind) {
        // A drag goes from y 300 to y 200, 100 points up; a tap ends where it began.
        ui::Gesture gesture{kind, {100, 300}, {100, kind == ui::Gesture::Kind::Drag ? 200.0 : 300.0}, 1, 0};
        int recognised = 0;
        for (const auto& r : browser.webView()->gestureRecognizers()) {
            EXPECT_FALSE(r->cancelsTouchesInView()) << "the page keeps its own touches";
            // Asks the same two questions for each recogniser before it fires. Exactly one of the
            // two may answer a given touch, which the count below checks.
            if (!r->matches(gesture) || !r->shouldBegin(gesture)) continue;
            r->recognize(gesture);
            ++recognised;
        }
        EXPECT_EQ(recognised, 1);
        auto& recognizers = browser.webView()->gestureRecognizers();
        ASSERT_EQ(recognizers.size(), 2u);
        // Both must be able to run together, so that one does not block the other.
        EXPECT_TRUE(recognizers[0]->recognizesSimultaneouslyWith(*recognizers[1]));
    }
    std::shared_ptr<ui::ViewController> base;
    std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(PushWebSiteCtrTest, LoadsTheAddressUnderItsTitle) {
    // No title is given, so the screen is expected to fall back to its own.
    auto browser = open("news.example.test/1", true);
    EXPECT_EQ(browser->webView()->loadedURLs(), std::vector<std::string>{"http://news.example.test/1"});
    EXPECT_EQ(browser->titleLabel()->text(), "关于我们");
    EXPECT_TRUE(browser->activityIndicator()->isAnimating());
    EXPECT_FALSE(browser->webView()->isOpaque());
    browser->webView()->finishLoad();
    // Lets work that is already due run before the spinner and buttons are read.
    advance(0);
    EXPECT_FALSE(browser->activityIndicator()->isAnimating());
    EXPECT_FALSE(browser->preButton()->isEnabled()) << "no history yet";
    EXPECT_FALSE(browser->nextButton()->isEnabled());
    EXPECT_EQ(nameOf(browser->preButton()->currentImage()), "sys_push_preno.png");

    auto titled = open("http://a.test", false, "访问链接");
    EXPECT_EQ(titled->titleLabel()->text(), "访问链接");
}

TEST_F(PushWebSiteCtrTest, BackAndForwardFollowTheHistory) {
    auto browser = open("http://a.test/1", true);
    // A reference into the browser's web view, valid only while the browser is held.
    auto& web = *browser->webView();
    web.finishLoad();
    // Following a link adds a history entry, which is what enables the back button once the page
    // has loaded.
    web.followLink("http://a.test/2");
    web.finishLoad();
    EXPECT_TRUE(browser->preButton()->isEnabled());
    EXPECT_FALSE(browser->nextButton()->isEnabled());

    advance(6);  // the bars are away: the tab brings them back
    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapView(browser->showButton()));
    ASSERT_TRUE(input.tapView(browser->preButton()));
    // Going back is a load too, and the test finishes it before it reads the buttons.
    web.finishLoad();
    EXPECT_EQ(web.url(), "http://a.test/1");
    EXPECT_FALSE(browser->preButton()->isEnabled());
    EXPECT_TRUE(browser->nextButton()->isEnabled());

    ASSERT_TRUE(input.tapView(browser->nextButton()));
    web.finishLoad();
    EXPECT_EQ(web.url(), "http://a.test/2");
    ASSERT_TRUE(input.tapView(browser->reloadButton()));
    // Reloading requests the same address again. As the load is not finished here, the web view
    // must still be busy.
    EXPECT_EQ(web.loadedURLs().back(), "http://a.test/2");
    EXPECT_TRUE(web.isLoading());
}

TEST_F(PushWebSiteCtrTest, TheBarsHideAfterFiveSecondsOrATouchAndTheTabBringsThemBack) {
    auto browser = open("http://a.test", true);
    const double W = 320, H = browser->sView()->bounds().height();
    // Each bar's centre lies 22 points inside its edge when shown and 22 outside when hidden, so a
    // bar moves by 44. The lower one is measured from the height of the containing view.
    auto shown = [&] {
        return browser->topbar()->center() == ui::Point{W / 2, 22} &&
               browser->bottombar()->center() == ui::Point{W / 2, H - 22};
    };
    auto hidden = [&] {
        return browser->topbar()->center() == ui::Point{W / 2, -22} &&
               browser->bottombar()->center() == ui::Point{W / 2, H + 22};
    };
    EXPECT_TRUE(shown());
    // The two steps close in on the limit: 4.9 s is just before it and 5.1 s just after.
    advance(4.9);
    EXPECT_TRUE(shown());
    advance(0.2);
    EXPECT_TRUE(hidden()) << "5.0 s after loading, without a touch";
    // Must stop the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(ui::View::recordedAnimations().empty());
    EXPECT_DOUBLE_EQ(ui::View::recordedAnimations().back().duration, 0.4);

    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapView(browser->showButton()));
    EXPECT_TRUE(shown());
    touchPage(*browser, ui::Gesture::Kind::Tap);
    EXPECT_TRUE(hidden());
    // Calls the handler directly instead of injecting a touch; it has to bring the bars back just
    // as the tap did.
    browser->showBtnDrag();
    EXPECT_TRUE(shown());
    touchPage(*browser, ui::Gesture::Kind::Drag);
    EXPECT_TRUE(hidden());
}

TEST_F(PushWebSiteCtrTest, AFailedLoadStopsTheSpinnerAndSaysWhy) {
    auto browser = open("http://a.test", false);
    // The description in the error is the very text the user is expected to see.
    browser->webView()->failLoad({"NSURLErrorDomain", -1009, "似乎已断开与互联网的连接。"});
    advance(0);
    EXPECT_FALSE(browser->activityIndicator()->isAnimating());
    EXPECT_TRUE(ui::EventInjector(window).findText("似乎已断开与互联网的连接。"));
    advance(2);
}

TEST_F(PushWebSiteCtrTest, TheCloseButtonPopsOrDismisses) {
    auto pushed = open("http://a.test", true);
    // Opened with the scan flag, so closing pops back to the base controller.
    pushed->backBtn();
    EXPECT_EQ(nav->topViewController(), base);

    auto presented = open("http://a.test", false);
    ASSERT_EQ(nav->presentedViewController(), presented);
    // Presented this time, so the same method has to dismiss instead. nav is now the stack built
    // by the second open().
    presented->backBtn();
    EXPECT_FALSE(nav->presentedViewController());
}

// The download code screen with its picture served by the local platform server.
class MoreCodeCtrTest : public MoreScreenTest {
protected:
    void SetUp() override {
        MoreScreenTest::SetUp();
        // The server has to run before its base address is handed to the screen's class.
        ASSERT_TRUE(server.start()) << server.error();
        MoreCodeCtr::setDownloadHost(server.baseUrl());
        ASSERT_TRUE(ns::Sandbox::setHome(sandbox.path()));
        ui::PhotoAlbum::shared().reset();
        // Becomes part of the picture's name, so the screen asks for 4321_down.png.
        state().myCilentFlag = "4321";
    }
    void TearDown() override {
        server.stop();
        // The host is static and outlives the test; left alone it would still name a server that
        // has stopped.
        MoreCodeCtr::setDownloadHost("");
        ui::PhotoAlbum::shared().reset();
        MoreScreenTest::TearDown();
    }
    // Puts the picture where the address from codePictureUrl() leads. Call it before open(), as
    // the screen fetches the picture on its own; a test that leaves it out gets a screen without
    // one.
    void serveCode() {
        auto folder = server.filesDir() / "app/two/images";
        writePicture(folder, "4321_down.png", 8, 8, ui::Color::blackColor());
    }
    std::shared_ptr<MoreCodeCtr> open() {
        auto screen = MoreCodeCtr::create();
        // The plain root controller below gives the screen's back button something to return to.
        nav = ui::NavigationController::create(std::make_shared<ui::ViewController>());
        window->setRootViewController(nav);
        nav->pushViewController(screen, false);
        window->layoutIfNeeded();
        return screen;
    }
    // Null when no alert is visible, and also when the visible one is not an action sheet.
    std::shared_ptr<ui::ActionSheet> shownSheet() {
        return std::dynamic_pointer_cast<ui::ActionSheet>(ui::Application::shared().visibleAlert());
    }
    platform_server::Server server;
    std::shared_ptr<ui::NavigationController> nav;
    testing_support::TempDir sandbox;  // the photo album's home
};

TEST_F(MoreCodeCtrTest, TheCodePictureComesFromTheDownloadHostAndCanBeSaved) {
    // The host brings its own trailing slash and the path is added without one.
    EXPECT_EQ(MoreCodeCtr::codePictureUrl("http://down.test/", "77"),
              "http://down.test/app/two/images/77_down.png");
    serveCode();
    auto screen = open();
    ui::EventInjector input(window);
    EXPECT_TRUE(input.findText("二维码下载应用"));
    EXPECT_TRUE(input.findText("扫一扫二维码就可以下载应用"));
    // The picture arrives over a connection some time after the screen opens, and a tap before
    // that would open no sheet.
    ASSERT_TRUE(runUntil([&] { return screen->codeButton()->image() != nullptr; }));
    bool asked = false;
    // Searches all recorded requests, so the order or number of other requests does not matter.
    for (const auto& r : server.lastRequests()) asked = asked || r.target == "/app/two/images/4321_down.png";
    EXPECT_TRUE(asked);

    // Cancelling saves nothing and says nothing.
    ASSERT_TRUE(input.tapView(screen->codeButton()));
    auto sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), MoreCodeCtr::kSheetTag);
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"保存图片到手机相册", "取消"}));
    ASSERT_TRUE(sheet->chooseButton("取消"));
    advance(0);
    EXPECT_TRUE(ui::PhotoAlbum::shared().savedImages().empty());
    EXPECT_FALSE(input.findText("成功保存到相册"));

    ASSERT_TRUE(input.tapView(screen->codeButton()));
    ASSERT_TRUE(shownSheet()->chooseButton("保存图片到手机相册"));
    advance(0);
    ASSERT_EQ(ui::PhotoAlbum::shared().savedImages().size(), 1u);
    EXPECT_EQ(ui::PhotoAlbum::shared().savedImages()[0], screen->codeImage());
    EXPECT_TRUE(input.findText("成功保存到相册"));
    // Gives the success message time to go away. If it were still on screen, the check for its
    // absence after the refused save would fail.
    advance(2);

    ui::PhotoAlbum::shared().setAccessDenied(true);
    ASSERT_TRUE(input.tapView(screen->codeButton()));
    // Index 0 is the save button, the first of the titles checked above.
    ASSERT_TRUE(shownSheet()->chooseButton(0));
    advance(0);
    EXPECT_TRUE(input.findText("用户拒绝应用程序访问"));
    EXPECT_FALSE(input.findText("成功保存到相册"));
    // Still the one picture from the earlier save; the refused one adds nothing.
    EXPECT_EQ(ui::PhotoAlbum::shared().savedImages().size(), 1u);
    advance(2);
}

TEST_F(MoreCodeCtrTest, WithoutAPictureATapDoesNothing) {
    auto screen = open();  // the server has no picture for this app
    // Waits for the request to reach the server, because no image will ever arrive to wait for.
    ASSERT_TRUE(runUntil([&] {
        for (const auto& r : server.lastRequests())
            if (r.target == "/app/two/images/4321_down.png") return true;
        return false;
    }));
    // Leaves time for the server's answer to get back to the screen, so that the tap comes after
    // the failed fetch and not during it.
    advance(0.5);
    // Whether the tap lands is not checked; what matters is that no sheet opens.
    ui::EventInjector(window).tapView(screen->codeButton());
    EXPECT_FALSE(shownSheet());
    EXPECT_FALSE(screen->codeImage());
}

TEST_F(MoreCodeCtrTest, ABackgroundOnAShortScreenReachesBeyondItAndTheLinkOpensInTheBrowser) {
    // The background is 548 high on either screen and centred: 548 - 460 = 88, so it starts at -44
    // and reaches 44 beyond the bottom as well. At 548 it fits exactly.
    EXPECT_EQ(MoreCodeCtr::backgroundFrame(320, 460), (ui::Rect{0, -44, 320, 548}));
    EXPECT_EQ(MoreCodeCtr::backgroundFrame(320, 548), (ui::Rect{0, 0, 320, 548}));
    auto screen = open();
    // The text has no scheme, so this also covers the browser adding one on the way from this
    // screen.
    screen->setText("m.example.test/app");
    screen->urlBtn();
    auto browser = std::dynamic_pointer_cast<PushWebSiteCtr>(nav->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isScan());
    EXPECT_EQ(browser->topTitle(), "访问链接");
    // Asking for the view makes the browser build it now, since no layout pass has run after the
    // push. Only then can the web view's loads be read.
    browser->view();
    EXPECT_EQ(browser->webView()->loadedURLs(), std::vector<std::string>{"http://m.example.test/app"});
    // The browser was pushed with the scan flag, so closing it pops to the code screen, whose own
    // back button then leaves that too.
    browser->backBtn();
    EXPECT_EQ(nav->topViewController(), screen);
    screen->backBtn();
    EXPECT_NE(nav->topViewController(), screen);
}

}  // namespace
