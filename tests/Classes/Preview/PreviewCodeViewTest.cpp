/*
 * Runs the QR scanner screen against the test platform server, from a captured picture to the
 * dialog, the history file and the loader that opens the app. SetUp pushes the scanner; scan()
 * feeds its reader a picture and settles, so the code after a scan sees the finished result. The
 * tests then compare several outcomes of one scan: whether the camera runs, which dialog and
 * buttons are up, what the history file holds and which requests the server received.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Camera/QrPicture.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UIKit/SystemSound.h"
#include "PreviewTestBase.h"

namespace fs = std::filesystem;

namespace {

class PreviewCodeViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        // Lets the application report http as a scheme it can open, and clears the played sounds
        // so that the count taken after a scan belongs to that scan.
        ui::Application::shared().setCanOpenScheme("http", true);
        ui::SystemSound::reset();
        scanner = std::make_shared<PreviewCodeView>();
        nav->pushViewController(scanner, false);
        loop().drain();
    }

    // Shows the reader a QR picture of the text, then lets the workers and the main queue settle.
    void scan(const std::string& text) {
        auto picture = camera::QrPicture::make(text);
        // A failed ASSERT leaves scan() but not the calling test, which then goes on without a
        // captured frame.
        ASSERT_TRUE(picture);
        ASSERT_TRUE(scanner->reader()->captureFrame(*picture));
        settle();
    }

    std::vector<std::string> historyUrls() {
        std::vector<std::string> urls;
        for (const auto& e : CodeScanHistory::readCacheFromFile()) urls.push_back(e["url"].description());
        return urls;
    }

    std::shared_ptr<PreviewCodeView> scanner;
};

TEST_F(PreviewCodeViewTest, RoutesScannedTextsByTheirMarkers) {
    using R = PreviewCodeView::Route;
    struct Case {
        std::string text;
        R::Kind kind;
        std::string appId;
    };
    const Case cases[] = {
        {"http://x/app/100002.html", R::AppDetails, "100002"},
        {"http://x/app/100002", R::AppDetails, "100002"},
        {"http://x/software_two.action?id=77&f=ios", R::AppDetails, "77"},
        {"http://x/&f=/software_two.action?id=77", R::AppDetails, "77"},
        {"http://x/software_two.action?id=5&f=1/app/6.html", R::AppDetails, "5"},
        {"http://x/app/.html", R::Nothing, ""},
        {"http://x/app/../../etc", R::Nothing, ""},
        {"http://x/software_two.action?id=..", R::Nothing, ""},
        {"http://x/app/a/b.html", R::Nothing, ""},
        {"http://x/page?templateId=12", R::Template, ""},
        {"http://x/page?templateId=", R::LinkDialog, ""},
        {"http://x/page?templateId=3&software_two.action?id=9", R::Template, ""},
        {"http://x/getMobilePageJson?p=1", R::Template, ""},
        {"http://x/news/1.html", R::LinkDialog, ""},
        {"HTTP://x/app/1.html", R::Text, ""},
        {"https://x/app/1.html", R::Text, ""},
        {"itms-services://?action=download", R::System, ""},
        {"你好", R::Text, ""},
    };
    for (const auto& c : cases) {
        const R r = PreviewCodeView::route(c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        // Checked for every row, so a route without an app must also leave appId empty.
        EXPECT_EQ(r.appId, c.appId) << c.text;
    }
}

TEST_F(PreviewCodeViewTest, QrPictureOfAnAppAddressOpensTheAppThroughTheLoader) {
    ASSERT_TRUE(scanner->reader()->isRunning());
    // The app was opened before: its files and update time go, so that everything comes again.
    const fs::path dir = PreviewKeys::appDirectory("100002");
    ns::FileManager::createDirectory(dir);
    std::ofstream(dir / "stale.json") << "{}";
    defaults().setObject("2020-01-01 00:00:00", PreviewKeys::updateTimeKey("100002"));

    const std::string address = server.baseUrl() + "app/100002.html";
    scan(address);
    EXPECT_FALSE(scanner->reader()->isRunning());
    EXPECT_EQ(ui::SystemSound::played().size(), 1u);
    ASSERT_TRUE(scanner->dialog());
    EXPECT_TRUE(shows("应用预览"));
    EXPECT_FALSE(scanner->dicView()->isAnimating());
    // The name is taken from the details that the scan stored, so the test holds whatever the
    // platform calls this app.
    const ns::Value stored = defaults().objectForKey(PreviewKeys::previewDetailKey("100002"));
    const std::string name = stored["name"].description();
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(shows(name));
    auto history = CodeScanHistory::readCacheFromFile();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["url"].description(), address);
    EXPECT_EQ(history[0]["title"].description(), name);
    EXPECT_EQ(history[0]["type"].description(), "1");
    EXPECT_EQ(history[0]["appId"].description(), "100002");

    // Another app was open before this one.
    AppState::shared().openApp("100001");
    // Drops the requests made by the scan, so that the headers awaited below come from opening the
    // app.
    server.clearRequests();
    ASSERT_TRUE(ui::EventInjector(window).tapView(scanner->previewButton()));
    loop().drain();
    EXPECT_FALSE(scanner->dialog());
    ASSERT_TRUE(runUntil([&] { return !appIdHeaders("app").empty(); }));
    // A request still sent under 100001, the app opened before, would show up in this list.
    EXPECT_EQ(appIdHeaders("app"), std::vector<std::string>{"100002"});
    auto loader = std::dynamic_pointer_cast<PreviewLoadingView>(nav->topViewController());
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->appDict()["name"].description(), name);
    EXPECT_EQ(AppState::shared().myCilentFlag, "100002");
    EXPECT_FALSE(fs::exists(dir / "stale.json"));
    EXPECT_FALSE(defaults().stringForKey(PreviewKeys::updateTimeKey("100002")));
    EXPECT_EQ(defaults().stringForKey(AppState::shared().initFlagKey("100002")).value_or(""), "YES");

    // The loader fetches the whole app and hands it to the shell.
    ASSERT_TRUE(runUntil([&] { return !fs::is_empty(dir); }, 30));
    settle();
    advance(0.2);
    loop().drain();
    EXPECT_TRUE(LumoraAppDelegate::shared().rootController);
    EXPECT_GT(getsUnder("/apps/100002/"), 0u);
}

TEST_F(PreviewCodeViewTest, QrPictureOfALinkShowsTheLinkDialogAndItsButtonsRestartTheCamera) {
    const std::string link = "http://127.0.0.1/news/today.html?a=1&pageName=%E4%BB%8A%E6%97%A5";
    scan(link);
    ASSERT_TRUE(scanner->dialog());
    EXPECT_TRUE(shows("访问网址"));
    EXPECT_FALSE(scanner->previewButton());
    EXPECT_FALSE(scanner->reader()->isRunning());
    auto history = CodeScanHistory::readCacheFromFile();
    ASSERT_EQ(history.size(), 1u);
    // The title is the pageName parameter as it stands in the link, still percent-encoded.
    EXPECT_EQ(history[0]["title"].description(), "%E4%BB%8A%E6%97%A5");

    ASSERT_TRUE(ui::EventInjector(window).tapView(scanner->openButton()));
    loop().drain();
    EXPECT_FALSE(scanner->dialog());
    // The address is handed over unchanged, with its parameters and escapes.
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{link});
    EXPECT_TRUE(scanner->reader()->isRunning());

    // Scanned again: the dialog comes back, the history stays as it was; the close button also
    // restarts the camera.
    advance(60);
    scan(link);
    ASSERT_TRUE(scanner->dialog());
    // Whole entries are compared, so neither a second entry nor a changed field in the first one
    // passes, although the test clock has moved on by 60.
    EXPECT_EQ(CodeScanHistory::readCacheFromFile(), history);
    ASSERT_TRUE(ui::EventInjector(window).tapView(scanner->closeButton()));
    loop().drain();
    EXPECT_FALSE(scanner->dialog());
    EXPECT_TRUE(scanner->reader()->isRunning());
}

TEST_F(PreviewCodeViewTest, AppIdsThatAreNotPlainNamesTouchNothingAndTheCameraGoesOn) {
    // A folder beside the sandbox that a path climbing out of Documents would reach.
    const fs::path outside = home.path().parent_path() / "etc";
    // The folder may exist already for other reasons, so the test compares before and after
    // instead of demanding that it is absent.
    const bool existed = fs::exists(outside);
    server.clearRequests();
    for (const std::string& text :
         {server.baseUrl() + "app/../../etc.html", server.baseUrl() + "software_two.action?id=../../etc&f=1",
          server.baseUrl() + "app/.html"}) {
        // The three texts go through one scanner, so it has to stay usable after a refusal.
        scan(text);
        EXPECT_FALSE(scanner->dialog()) << text;
        EXPECT_TRUE(scanner->reader()->isRunning()) << text;
    }
    EXPECT_TRUE(server.lastRequests().empty());
    EXPECT_TRUE(historyUrls().empty());
    EXPECT_EQ(fs::exists(outside), existed);
    EXPECT_EQ(AppState::shared().myCilentFlag, "");
}

TEST_F(PreviewCodeViewTest, AppAddressesThePlatformDoesNotKnowBecomePlainEntriesInTheLinkDialog) {
    const std::string unknown = server.baseUrl() + "app/424242.html";
    scan(unknown);
    ASSERT_TRUE(scanner->dialog());
    EXPECT_TRUE(shows("访问网址"));
    EXPECT_EQ(historyUrls(), std::vector<std::string>{unknown});
    // An entry for a plain address has no type, and the missing value prints as (null); an app
    // entry has type 1.
    EXPECT_EQ(CodeScanHistory::readCacheFromFile()[0]["type"].description(), "(null)");

    // A reply that holds no app details shows nothing; the camera goes on.
    ASSERT_TRUE(ui::EventInjector(window).tapView(scanner->closeButton()));
    server.registerMethod("software.ws", "appDetail",
                          [](const nlohmann::json&, platform_server::MethodContext&) {
                              // retFlag is true, so it is the empty app object that makes this
                              // reply unusable, not a reported failure.
                              return nlohmann::json{{"retFlag", true}, {"app", nlohmann::json::object()}};
                          });
    scan(server.baseUrl() + "app/100001.html");
    EXPECT_FALSE(scanner->dialog());
    EXPECT_TRUE(scanner->reader()->isRunning());
    // Still the one entry of the unknown address: the reply with the empty app object added none.
    EXPECT_EQ(historyUrls().size(), 1u);
}

TEST_F(PreviewCodeViewTest, TheAppListCodeButtonPushesTheScanner) {
    nav->popToRootViewController(false);
    auto list = std::make_shared<PreviewMainView>();
    nav->pushViewController(list, false);
    loop().drain();
    // The code button is hit by its place on the screen, so moving it breaks this test.
    ASSERT_TRUE(ui::EventInjector(window).tap({22, 42}));
    loop().drain();
    auto pushed = std::dynamic_pointer_cast<PreviewCodeView>(nav->topViewController());
    ASSERT_TRUE(pushed);
    EXPECT_TRUE(pushed->reader()->isRunning());
    EXPECT_TRUE(shows("扫描二维码"));
    // Leaving the screen stops the camera.
    nav->popViewController(false);
    loop().drain();
    EXPECT_FALSE(pushed->reader()->isRunning());
    // Waits until no worker is running, so that background work started here does not reach into
    // the next test.
    ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }, 30));
}

}  // namespace
