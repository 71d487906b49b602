/*
 * Tests the components that show web content: the web component with its bar, the web map, the
 * HTML picture and text, and the video screen. Most tests parse a JSON record, make the view and
 * then play the page's part by calling finishLoad, failLoad or followLink on its web view, so that
 * each state change comes at a known moment. Toasts are looked for in the window and alerts in the
 * shared Application; SetUp makes both new for each test. Two tests use the sample app's own page
 * or address and also write pictures.
 */
#include <fstream>
#include <sstream>

#include "Classes/Config/MapProViewInfoJson.h"
#include "Classes/Config/PicTextViewInfoJson.h"
#include "Classes/Config/WebViewInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/StaticItemView/MapProView.h"
#include "Classes/StaticItemView/PicTextView.h"
#include "Classes/StaticItemView/StaticItemLoader.h"
#include "Classes/StaticItemView/WebVideoView.h"
#include "Classes/StaticItemView/WebView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/MoviePlayerController.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/WebEngine.h"
#include "Platform/UIKit/Window.h"
#include "Platform/Web/HtmlWebEngine.h"
#include "PlatformServer/Server.h"
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"

namespace {

// A window for toasts and alerts, over the component fixture.
class WebComponentsTest : public ComponentTest {
protected:
    // The Application is reset before the window becomes key, so that the window is set up with
    // the new one. TearDown goes the other way round: the window is released first and the base
    // fixture comes last.
    void SetUp() override {
        ComponentTest::SetUp();
        ui::Application::resetShared();
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        ui::Application::resetShared();
        ComponentTest::TearDown();
    }
    bool shows(const std::string& text) { return ui::EventInjector(window).findText(text) != nullptr; }

    // Leaves the parsed record in info for the test to read. A further call replaces the record,
    // but the earlier view stays in the window.
    std::shared_ptr<WebView> webComponent(const std::string& fields, ui::Rect frame = {0, 0, 320, 300}) {
        info = WebViewInfoJson().parserJson(json("{" + fields + "}"));
        auto view = WebView::create(frame, info);
        window->addSubview(view);
        return view;
    }
    static void tap(const std::shared_ptr<ui::Button>& button) {
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<WebViewInfo> info;
};

TEST_F(WebComponentsTest, AddressGetsHttpOnlyWhenItHasNoScheme) {
    struct Case {
        const char* url;
        const char* loaded;
    } cases[] = {
        {"www.teacorner.example/blog", "http://www.teacorner.example/blog"},
        {"http://a.example/x", "http://a.example/x"},
        {"https://a.example/x", "https://a.example/x"},
        {"ftp://files.example/a", "ftp://files.example/a"},  // a scheme of its own stays
        {"HTTPS://a.example", "HTTPS://a.example"},
        {"a.example:8080/x", "http://a.example:8080/x"},  // a port is no scheme
        {"1x://a", "http://1x://a"},                      // a scheme begins with a letter
    };
    for (const auto& c : cases) {
        auto view = webComponent(std::string(R"("data_url": ")") + c.url + "\"");
        EXPECT_EQ(info->url, c.loaded) << c.url;
        EXPECT_EQ(view->myWeb()->loadedURLs(), std::vector<std::string>{c.loaded}) << c.url;
    }
}

TEST_F(WebComponentsTest, WebComponentLayoutWithAndWithoutBar) {
    picture("prev.png", 15, 18);
    auto view = webComponent(
        R"("data_url": "http://a.example", "style_showNavFlag": "1", "style_prePagePic": "prev.png",
           "style_gesture": "1", "style_bgType": "1", "style_bgColor": "FF0000", "style_bgAlpha": "50")",
        {10, 20, 300, 200});
    EXPECT_TRUE(view->clipsToBounds());
    EXPECT_EQ(view->myWeb()->frame(), (ui::Rect{0, 0, 300, 200}));
    EXPECT_TRUE(view->myWeb()->scalesPageToFit());
    // The web view is see-through so that the component's own background can show behind the page.
    // The alpha in the record is a percentage: 50 becomes 0.5.
    EXPECT_FALSE(view->myWeb()->isOpaque());
    EXPECT_EQ(view->dicView()->frame(), (ui::Rect{140, 90, 20, 20}));
    EXPECT_EQ(view->backgroundColor(), ColorHTML16::getColor("FF0000", 0.5));
    ASSERT_TRUE(view->barView());
    // The bar is 48 high at the foot, from 200 - 48 = 152. The button frames are in the bar's own
    // points; the browser button, for one, is centred at (300 - 36) / 2 = 132 and (48 - 36) / 2 =
    // 6.
    EXPECT_EQ(view->barView()->frame(), (ui::Rect{0, 152, 300, 48}));
    EXPECT_EQ(view->preButton()->frame(), (ui::Rect{18, 15, 15, 18}));
    EXPECT_EQ(view->nextButton()->frame(), (ui::Rect{82, 15, 15, 18}));
    EXPECT_EQ(view->reloadButton()->frame(), (ui::Rect{256, 11, 20, 25}));
    EXPECT_EQ(view->browserButton()->frame(), (ui::Rect{132, 6, 36, 36}));
    EXPECT_TRUE(view->preButton()->backgroundImage());
    EXPECT_FALSE(view->nextButton()->backgroundImage());  // missing picture: empty button

    // Only "1" gives a bar; another number or an empty value counts as off.
    for (const char* flag : {"0", "2", ""}) {
        auto plain = webComponent(
            std::string(R"("data_url": "a", "style_gesture": "0", "style_showNavFlag": ")") + flag + "\"");
        EXPECT_FALSE(plain->barView()) << flag;
        EXPECT_FALSE(plain->myWeb()->scalesPageToFit());
        // Scrolling without a bar only remembers the offset.
        plain->myWeb()->scrollView()->setContentSize({320, 2000});
        plain->myWeb()->scrollView()->setContentOffset({0, 300});
        EXPECT_EQ(plain->offsetY(), 300);
    }
}

TEST_F(WebComponentsTest, BarButtonsFollowTheHistory) {
    auto view = webComponent(R"("data_url": "a.example/1", "style_showNavFlag": "1")");
    auto web = view->myWeb();
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(view->dicView()->isAnimating());
    // Before the first load finishes both buttons can be tapped (and do nothing harmful).
    EXPECT_TRUE(view->preButton()->isEnabled());
    EXPECT_TRUE(view->nextButton()->isEnabled());
    // The buttons take their state from the history when a load finishes. With a single page there
    // is nothing to go back or forward to, so both turn off.
    web->finishLoad();
    EXPECT_FALSE(view->dicView()->isAnimating());
    EXPECT_FALSE(view->preButton()->isEnabled());
    EXPECT_FALSE(view->nextButton()->isEnabled());

    web->followLink("http://a.example/2");
    web->finishLoad();
    EXPECT_TRUE(view->preButton()->isEnabled());
    EXPECT_FALSE(view->nextButton()->isEnabled());

    tap(view->preButton());
    // Going back is a load of its own, so the buttons are checked after it has finished.
    web->finishLoad();
    EXPECT_EQ(web->url(), "http://a.example/1");
    EXPECT_FALSE(view->preButton()->isEnabled());
    EXPECT_TRUE(view->nextButton()->isEnabled());

    tap(view->nextButton());
    web->finishLoad();
    EXPECT_EQ(web->url(), "http://a.example/2");
    EXPECT_TRUE(view->preButton()->isEnabled());
    EXPECT_FALSE(view->nextButton()->isEnabled());

    size_t loads = web->loadedURLs().size();
    tap(view->reloadButton());
    ASSERT_EQ(web->loadedURLs().size(), loads + 1);
    EXPECT_EQ(web->loadedURLs().back(), "http://a.example/2");
    EXPECT_TRUE(view->dicView()->isAnimating());
}

TEST_F(WebComponentsTest, BarSlidesWithTheScrollOnTallPagesOnly) {
    auto view = webComponent(R"("data_url": "a", "style_showNavFlag": "1")", {0, 0, 320, 300});
    auto scroll = view->myWeb()->scrollView();
    // The cast gives the address of the component's delegate part, which need not be the address
    // of the component itself.
    ASSERT_EQ(scroll->delegate().get(), static_cast<ui::ScrollViewDelegate*>(view.get()));
    // Half of the 48 point bar is 24: its centre is at 300 - 24 = 276 when shown, and at 300 + 24
    // = 324, just below the view's edge, when hidden.
    const ui::Point shown{160, 276}, hidden{160, 324};
    EXPECT_EQ(view->barView()->center(), shown);

    struct Step {
        double y;
        bool hidden;
    };
    scroll->setContentSize({320, 1000});
    // The page ends at offset 1000 - 300 = 700. Moving down hides the bar (100, 150) and moving up
    // shows it (60). Past the end it hides (760) and stays hidden while the page comes back (720),
    // although that is an upward move; 650 is an upward move inside the page and shows it again.
    for (Step s : std::vector<Step>{
             {100, true}, {150, true}, {60, false}, {760, true}, {720, true}, {650, false}, {0, false}}) {
        scroll->setContentOffset({0, s.y});
        EXPECT_EQ(view->barView()->center(), s.hidden ? hidden : shown) << s.y;
        EXPECT_EQ(view->offsetY(), s.y);
    }
    const auto& animation = ui::View::recordedAnimations().back();
    EXPECT_DOUBLE_EQ(animation.duration, 0.2);

    // A page no taller than the view keeps its bar, even at its very end.
    scroll->setContentSize({320, 300});
    // The end is now at 300 - 300 = 0, so 4 and 10 are downward moves past the end, which would
    // hide the bar on a tall page.
    for (double y : {0.0, 0.0, 4.0, 10.0}) {
        scroll->setContentOffset({0, y});
        EXPECT_EQ(view->barView()->center(), shown) << y;
    }
}

TEST_F(WebComponentsTest, FailedLoadsStopTheIndicatorAndToastTheirText) {
    auto web = webComponent(R"("data_url": "a")");
    auto info5008 = MapProViewInfoJson().parserJson(json(R"({"data_mapURL": "map.example/?q=tea"})"));
    auto map = MapProView::create({0, 0, 320, 400}, info5008);
    window->addSubview(map);
    // The web map loads its address as it is, on white, with its indicator running at once.
    EXPECT_EQ(map->mapView()->loadedURLs(), std::vector<std::string>{"map.example/?q=tea"});
    EXPECT_TRUE(map->mapView()->scalesPageToFit());
    EXPECT_EQ(map->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(map->dicView()->frame(), (ui::Rect{140, 100, 40, 40}));
    EXPECT_TRUE(map->dicView()->isAnimating());
    map->mapView()->finishLoad();
    EXPECT_FALSE(map->dicView()->isAnimating());
    map->mapView()->reload();
    EXPECT_TRUE(map->dicView()->isAnimating());

    struct Case {
        ui::WebView* view;
        ui::ActivityIndicatorView* indicator;
        std::string text;
    } cases[] = {{web->myWeb().get(), web->dicView().get(), "无法连接服务器"},
                 {map->mapView().get(), map->dicView().get(), "地图打不开"}};
    for (auto& c : cases) {
        c.view->failLoad({"NSURLErrorDomain", -1004, c.text});
        EXPECT_FALSE(c.indicator->isAnimating());
        EXPECT_TRUE(shows(c.text)) << c.text;
    }
    advance(2);
    EXPECT_FALSE(shows("无法连接服务器"));
    // An error without a text shows nothing.
    map->mapView()->reload();
    map->mapView()->failLoad({"NSURLErrorDomain", -1, ""});
    EXPECT_FALSE(map->dicView()->isAnimating());
    // The two components are the only subviews left. A toast would be a third, so those shown
    // earlier must be gone as well.
    EXPECT_EQ(window->subviews().size(), 2u);
}

TEST_F(WebComponentsTest, BrowserButtonAsksThenOpens) {
    auto& app = ui::Application::shared();
    auto view = webComponent(R"("data_url": "x.example", "style_showNavFlag": "1")");
    app.setCanOpenScheme("http", false);
    tap(view->browserButton());
    EXPECT_FALSE(app.visibleAlert());  // an address the system cannot open is ignored

    app.setCanOpenScheme("http", true);
    tap(view->browserButton());
    auto alert = app.visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "即将跳出当前页面，确定？");
    EXPECT_EQ(alert->alertMessage(), "");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
    ASSERT_TRUE(alert->chooseButton("取消"));
    EXPECT_TRUE(app.openedURLs().empty());

    tap(view->browserButton());
    ASSERT_TRUE(app.visibleAlert()->chooseButton("确定"));
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"http://x.example"});
    EXPECT_FALSE(shows("打开地址失败!"));

    // The system refuses when asked to open it.
    tap(view->browserButton());
    // The answer changes while the alert is up, so the check made at the tap passes and the
    // opening itself fails, which is what brings up the toast.
    app.setCanOpenScheme("http", false);
    ASSERT_TRUE(app.visibleAlert()->chooseButton("确定"));
    EXPECT_TRUE(shows("打开地址失败!"));
}

TEST_F(WebComponentsTest, PictureAndTextShowsItsHtmlWithoutBase) {
    auto record = PicTextViewInfoJson().parserJson(json(
        R"({"data_text": "<b>茶</b><img src=\"cup.png\"/>", "style_bgType": "1", "style_bgColor": "00FF00", "style_bgAlpha": "100"})"));
    auto view = PicTextView::create({0, 50, 320, 120}, record);
    EXPECT_EQ(view->backgroundColor(), ColorHTML16::getColor("00FF00", 1));
    auto web = view->myWeb();
    web->finishLoad();
    EXPECT_EQ(web->frame(), (ui::Rect{0, 0, 320, 120}));
    EXPECT_FALSE(web->isOpaque());
    EXPECT_EQ(web->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(web->htmlString(), "<b>茶</b><img src=\"cup.png\"/>");
    EXPECT_EQ(web->url(), "about:blank");  // relative pictures resolve nowhere
}

TEST_F(WebComponentsTest, LoaderDrawsTheWebComponentsAtTheirFrames) {
    auto body = ui::ScrollView::create({0, 0, 320, 500});
    StaticItemLoader loader(500, body, {});
    // loadItem returns the bottom edge of the item it has just placed, not the lowest edge so far.
    // For this type a height of 0 takes the rest of the page: 500 - 10 = 490, which ends at 500.
    EXPECT_DOUBLE_EQ(
        loader.loadItem(json(
            R"({"sys_moduleType": "14", "sys_x": "0", "sys_y": "10", "sys_w": "320", "sys_h": "0", "data_text": "<p>x</p>"})")),
        500);
    EXPECT_DOUBLE_EQ(
        loader.loadItem(json(
            R"({"sys_moduleType": "15", "sys_x": "5", "sys_y": "100", "sys_w": "300", "sys_h": "200", "data_url": "a.example"})")),
        300);
    // The web map's height rule does not go below 0.
    EXPECT_DOUBLE_EQ(
        loader.loadItem(json(
            R"({"sys_moduleType": "5008", "sys_x": "0", "sys_y": "600", "sys_w": "320", "sys_h": "0", "data_mapURL": "http://m.example"})")),
        600);
    // For the map, 500 - 600 would give -100, so its height is held at 0 and its bottom edge
    // equals its y. The subviews stand in the order they were loaded.
    ASSERT_EQ(body->subviews().size(), 3u);
    auto pic = std::dynamic_pointer_cast<PicTextView>(body->subviews()[0]);
    auto web = std::dynamic_pointer_cast<WebView>(body->subviews()[1]);
    auto map = std::dynamic_pointer_cast<MapProView>(body->subviews()[2]);
    ASSERT_TRUE(pic && web && map);
    EXPECT_EQ(pic->frame(), (ui::Rect{0, 10, 320, 490}));
    pic->myWeb()->finishLoad();
    EXPECT_EQ(pic->myWeb()->htmlString(), "<p>x</p>");
    EXPECT_EQ(web->frame(), (ui::Rect{5, 100, 300, 200}));
    EXPECT_EQ(web->myWeb()->url(), "http://a.example");
    EXPECT_EQ(map->frame(), (ui::Rect{0, 600, 320, 0}));
    EXPECT_EQ(map->mapView()->url(), "http://m.example");
}

// The sample app's components page, for a person to look at.
TEST_F(WebComponentsTest, SnapshotOfTheComponentsPage) {
    // Set before the items are loaded, so that the pictures they name are looked up in the sample
    // app's folder.
    AppState::shared().clientResourcesDir = (testing_support::sourceDir() / "Resources/BuiltApp").string();
    std::ifstream file(testing_support::sourceDir() / "Resources/BuiltApp/page_1104.json");
    std::stringstream text;
    text << file.rdbuf();
    ns::Value page = json(text.str());
    auto body = ui::ScrollView::create({0, 0, 320, 504});
    body->setBackgroundColor(ColorHTML16::getColor(page["style_bgColor"].description(), 1));
    StaticItemLoader loader(504, body, {});
    for (const auto& item : page["item"].array()) loader.loadItem(item);
    std::shared_ptr<WebView> web;
    std::shared_ptr<PicTextView> pic;
    // The page can hold other kinds of components too; of several of one kind the last is kept.
    for (const auto& v : body->subviews()) {
        if (auto w = std::dynamic_pointer_cast<WebView>(v)) web = w;
        if (auto p = std::dynamic_pointer_cast<PicTextView>(v)) pic = p;
    }
    ASSERT_TRUE(web && pic);
    EXPECT_EQ(web->myWeb()->url(), "http://www.teacorner.example/blog");
    ASSERT_TRUE(web->barView());
    EXPECT_TRUE(web->preButton()->backgroundImage());
    pic->myWeb()->finishLoad();
    EXPECT_NE(pic->myWeb()->htmlString().find("一杯好茶"), std::string::npos);
    auto out = testing_support::outDir() / "web_components_page_1104.png";
    EXPECT_TRUE(render::Snapshot::writePng(*body, out)) << out;
}

class WebVideoViewTest : public WebComponentsTest {
protected:
    // The plain controller at the bottom gives the back button something to return to. A further
    // call builds a new navigation controller and makes it the window's root in place of the
    // earlier one. The loop is drained so that work queued by the push is done before the caller
    // looks at the screen.
    std::shared_ptr<WebVideoView> push(const std::string& url) {
        auto bottom = std::make_shared<ui::ViewController>();
        nav = ui::NavigationController::create(bottom);
        window->setRootViewController(nav);
        auto screen = WebVideoView::create(url, {});
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
    std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(WebVideoViewTest, ScreenLoadsTheVideoUnderItsBar) {
    auto screen = push("http://v.example/play?id=7");
    screen->view();
    const auto& content = screen->sView();
    double W = content->frame().width(), H = content->frame().height();
    auto video = std::dynamic_pointer_cast<ui::WebView>(content->viewWithTag(3));
    ASSERT_TRUE(video);
    EXPECT_EQ(video, screen->videoView());
    EXPECT_EQ(video->frame(), (ui::Rect{0, 44, W, H - 44}));
    EXPECT_EQ(video->loadedURLs(), std::vector<std::string>{"http://v.example/play?id=7"});
    EXPECT_TRUE(shows("视频播放"));
    auto back = std::dynamic_pointer_cast<ui::Button>(content->viewWithTag(2));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame(), (ui::Rect{10, 13, 20, 18}));
    auto top = std::dynamic_pointer_cast<ui::ImageView>(content->subviews().front());
    ASSERT_TRUE(top);
    // The bar picture begins 20 points above the content and is 64 high, so it ends at 44, where
    // the video starts.
    EXPECT_EQ(top->frame(), (ui::Rect{0, -20, W, 64}));
    EXPECT_TRUE(top->isUserInteractionEnabled());
    EXPECT_EQ(top->contentMode(), ui::ContentMode::ScaleAspectFill);  // the bar picture fills it
    // Shows that red is not the colour of a bar without a setting; otherwise the check of redTop
    // would prove little.
    EXPECT_NE(top->backgroundColor(), ColorHTML16::getColor("FF0000", 1));
    back->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    loop().drain();
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // Set before the push, so that the colour is in place when the screen builds its bar. A bar
    // with a colour of its own carries no picture.
    AppState::shared().mcNavBgColor = "FF0000";
    auto red = push("http://v.example/2");
    auto redTop = std::dynamic_pointer_cast<ui::ImageView>(red->sView()->subviews().front());
    ASSERT_TRUE(redTop);
    EXPECT_EQ(redTop->backgroundColor(), ColorHTML16::getColor("FF0000", 1));
    EXPECT_FALSE(redTop->image());
}

TEST_F(WebVideoViewTest, OnlyTheMoviesFullScreenSwitchesRotation) {
    auto& app = AppState::shared();
    app.systemVersion = 8.1;
    auto screen = push("http://v.example/1");
    auto& centre = ns::NotificationCenter::defaultCenter();
    // Other windows (an alert, the keyboard) coming and going leave rotation alone.
    centre.post("UIWindowDidBecomeVisibleNotification", window.get());
    EXPECT_FALSE(app.canRotate);

    auto movie = ui::MoviePlayerController::create("http://v.example/1.m3u8");
    movie->setFullscreen(true);
    EXPECT_TRUE(app.canRotate);
    // Another window going away during full screen must not end the rotation that the movie has
    // switched on.
    centre.post("UIWindowDidBecomeHiddenNotification", window.get());
    EXPECT_TRUE(app.canRotate);
    // Turned on its side first, so that the return to portrait on leaving full screen can be seen.
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
    movie->setFullscreen(false);
    EXPECT_FALSE(app.canRotate);
    EXPECT_EQ(ui::Application::shared().statusBarOrientation(), ui::InterfaceOrientation::Portrait);

    // The web player's own names do the same.
    centre.post(WebVideoView::kWebMovieDidEnterFullscreen);
    EXPECT_TRUE(app.canRotate);
    centre.post(WebVideoView::kWebMovieWillExitFullscreen);
    EXPECT_FALSE(app.canRotate);

    // Once the screen is gone it no longer listens.
    nav->popViewController(false);
    loop().drain();
    // The navigation controller, queued work and this test can each hold the screen, so the pop,
    // the drain and this reset all come before the last post. canRotate is false by then, so a
    // listener left over would show by turning it true.
    screen.reset();
    centre.post(WebVideoView::kWebMovieDidEnterFullscreen);
    EXPECT_FALSE(app.canRotate);
}

// The sample app's web component with the program's web engine: the app's blog address goes to
// the platform server, as the program routes the app's demo domain.
TEST_F(WebComponentsTest, TheSampleWebComponentShowsTheServedBlog) {
    // Declared before the server, so that the server is destroyed first and the folder outlasts
    // it.
    testing_support::TempDir home;
    ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
    platform_server::Server server;
    ASSERT_TRUE(server.start()) << server.error();
    // The port is known once the server has started, so the route is set after that. The engine is
    // installed before the component is made, so that the component's page is loaded by it.
    net::HttpClient::routeDomain("teacorner.example", "127.0.0.1", server.port());
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    ui::WebEngine::install(std::make_shared<web::HtmlWebEngine>());
    for (const char* name : {"b_web_prev.png", "b_web_next.png", "b_web_refresh.png"}) picture(name, 24, 24);

    auto view = webComponent(
        R"("data_url": "www.teacorner.example/blog", "style_showNavFlag": "1", "style_barBgType": "1",
           "style_barBgColor": "2E5E3E", "style_barBgAlpha": "100", "style_prePagePic": "b_web_prev.png",
           "style_nextPagePic": "b_web_next.png", "style_refPagePic": "b_web_refresh.png")",
        {0, 20, 320, 400});
    const bool loaded = runUntil([&] { return !view->myWeb()->isLoading() && view->myWeb()->page(); });
    // The route and the engine are shared by the whole process, and a failed ASSERT leaves the
    // test at once. Both are therefore undone first, with the outcome of the wait kept in loaded.
    net::HttpClient::routeDomain("teacorner.example", "", 0);
    ui::WebEngine::install(nullptr);
    ASSERT_TRUE(loaded);
    // The folder's address gains its final "/" on the way.
    EXPECT_EQ(view->myWeb()->url(), "http://www.teacorner.example/blog/");
    auto shot = render::Snapshot::render(*window);
    // Written before the pixel checks, so that the picture is there to look at when one of them
    // fails.
    shot.writePng(testing_support::outDir() / "component-web-blog.png");
    // The blog's green head with its white title, then the storefront picture.
    auto head = shot.pixel(2 * 300, 2 * (20 + 10));
    EXPECT_LT(head.red, 80);
    EXPECT_GT(head.green, 70);
    int pictureColours = 0;
    for (int y = 2 * (20 + 60); y < 2 * (20 + 180); ++y)
        for (int x = 2 * 20; x < 2 * 300; ++x) {
            // A pixel counts when its strongest and weakest channels differ by more than 30, which
            // leaves out white, black and greys. The area is 560 x 240 = 134400 pixels, so 10000
            // is about 7 percent: enough to tell a drawn picture from an empty space without
            // fixing its exact look.
            auto p = shot.pixel(x, y);
            pictureColours += std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) > 30;
        }
    EXPECT_GT(pictureColours, 10000);
}

}  // namespace
