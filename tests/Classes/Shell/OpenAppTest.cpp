/*
 * Opens client apps from a prepared package and checks what reaches the disk, the user defaults
 * and the screen. Most tests launch first, then put in place the folders, files and init flag that
 * stand for an earlier start, and only then open the app, because the open decides from them
 * whether to copy. The outcome is read back from the app's folder under the documents directory,
 * from the saved flag and from the controllers on the navigation stack. AppState, the app delegate
 * and the application object are shared, so tests that run several cases reset or set them again
 * for each case.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/ShellFixture.h"

namespace shell_test {
namespace {

// Built from "init_flag_", a middle part that comes with the package, "_" and the app id, here
// 100001. With an empty middle part two underscores meet, as in init_flag__77 further down.
constexpr const char* kInitFlagKey = "init_flag_20261201120000_100001";

// Lists the tables in name order, so a result can be compared with a fixed list. Read-only mode
// keeps the check from creating a missing database; a file that cannot be opened or read as one
// gives an empty list.
std::vector<std::string> tablesOf(const fs::path& file) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // SQLite calls the lambda once per row and hands the vector through as a plain pointer,
        // which is why the lambda captures nothing. Returning 0 asks for the next row; another
        // value would end the query early.
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
                return 0;
            },
            &names, nullptr);
    }
    // Needed after a failed open too, since SQLite usually hands out a handle even then; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return names;
}

std::string readText(const fs::path& file) {
    return ns::FileManager::readFile(file).value_or("<missing>");
}

class OpenAppTest : public ShellTest {
protected:
    ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }
    // Looks for the text wherever the event injector can find it; that the view holding it is a
    // toast is not checked.
    bool toastShows(const std::string& text) { return ui::EventInjector().findText(text) != nullptr; }
    // A first start in an empty home, with a package of app 55 and nothing else; its folder.
    fs::path freshStartOfApp55() {
        // Runs once per case inside a loop, so the files and shared objects of the round before
        // have to go before launch() starts the next one.
        fs::remove_all(home());
        EXPECT_TRUE(ns::Sandbox::setHome(home()));
        ui::Application::resetShared();
        LumoraAppDelegate::resetShared();
        writeAppId("55", "");
        launch();
        const fs::path dir = ns::Sandbox::documents() / "55";
        // Callers write the app's files here before opening it, and an output stream does not
        // create missing folders.
        fs::create_directories(dir);
        return dir;
    }
};

// The loading is already over when the fixture's openApp() returns: the label reads 100% and the
// loading view has left the screen. From there the clock is moved by hand through the splash to
// the main page.
TEST_F(OpenAppTest, FirstStartCopiesThePackageCreatesTheTablesAndShowsTheSplashThenTheMainPage) {
    packSampleApp();
    launch();
    pushPreviewScreens();
    auto root = openApp();
    ASSERT_TRUE(root);

    const fs::path dir = clientDir();
    EXPECT_EQ(dir, ns::Sandbox::documents() / "100001");
    EXPECT_TRUE(fs::is_regular_file(dir / "clientBase.json"));
    EXPECT_TRUE(fs::is_regular_file(dir / "page_1002.json"));
    EXPECT_TRUE(fs::is_regular_file(dir / "appId.plist")) << "every package resource is copied flat";
    EXPECT_TRUE(fs::is_directory(dir / "Temp"));
    EXPECT_EQ(tablesOf(dir / "data.sqlite3"),
              (std::vector<std::string>{"TBL_BOOK", "TBL_BOOKMARKLIST", "TBL_FAVORITE", "TBL_MOVIE",
                                        "TBL_MUSIC", "TBL_MUSICLIST", "TBL_STAT"}));
    // Two separate keys are saved after the copy: the init flag with the value YES, and the app id
    // under its own name.
    EXPECT_EQ(defaults().stringForKey(kInitFlagKey).value_or(""), "YES");
    EXPECT_EQ(defaults().stringForKey("100001").value_or(""), "100001");
    EXPECT_EQ(root->lodeLabel->text(), "100%");
    EXPECT_FALSE(root->lodeView->superview()) << "the loading screen is gone";
    // A name that still contains ".copying" would mean the copy was not brought to its end.
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".copying"), std::string::npos) << entry.path();
    }

    // The start page: the splash picture over the whole content view, with the watermark.
    EXPECT_EQ(visiblePageId(), "1001");
    EXPECT_EQ(rootStack()->viewControllers().size(), 5u) << "sign-in, list, loading, app, start page";
    EXPECT_EQ(root->cilentName, "茶语小铺 Tea Corner");
    EXPECT_FALSE(root->secondPageId);
    auto start = visiblePage();
    ASSERT_EQ(start->scrollView->subviews().size(), 1u);
    // The window is 568 points high; less the 20 of the status bar this leaves 548 for the splash.
    EXPECT_EQ(start->scrollView->subviews()[0]->frame(), (ui::Rect{0, 0, 320, 548}));
    EXPECT_EQ(start->scrollView->contentSize().height, 548);
    const fs::path startShot = testing_support::outDir() / "shell_start_page.png";
    ASSERT_TRUE(render::Snapshot::writePng(*AppState::shared().window, startShot));
    auto startPicture = render::Bitmap::readPng(startShot);
    ASSERT_TRUE(startPicture);
    // The picture has two pixels per point, so 320 x 568 points give 640 x 1136.
    EXPECT_EQ(startPicture->width(), 640);
    EXPECT_EQ(startPicture->height(), 1136);

    advance(1.5);
    EXPECT_EQ(visiblePageId(), "1001") << "the splash lasts 2.0 s";
    // Adds up to 1.5 + 0.5 = 2.0 s, exactly the moment the splash ends.
    advance(0.5);
    EXPECT_EQ(visiblePageId(), "1002");
    EXPECT_EQ(root->secondPageId.value_or(""), "1002");
    EXPECT_TRUE(defaults().boolForKey("LumoraFirstStart"));
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(rootStack()->topViewController());
    ASSERT_TRUE(tabs) << "the main page has a tab bar";
    EXPECT_EQ(tabs->viewControllers().size(), 4u);
    EXPECT_EQ(LumoraAppDelegate::shared().tabbarArray(), std::vector<std::string>{"3001"});
    auto main = visiblePage();
    EXPECT_TRUE(main->isMainView);
    // The top bar takes 44 points and the tab bar 49, so 548 - 44 - 49 = 455 remain for the body.
    EXPECT_EQ(main->mainView->frame(), (ui::Rect{0, 44, 320, 548 - 44 - 49})) << "between the bars";
    EXPECT_FALSE(main->topView->isHidden());
    EXPECT_EQ(main->bottomView->frame(), (ui::Rect{0, 548 - 49, 320, 49}));

    const fs::path mainShot = testing_support::outDir() / "shell_main_page.png";
    ASSERT_TRUE(render::Snapshot::writePng(*AppState::shared().window, mainShot));
    auto mainPicture = render::Bitmap::readPng(mainShot);
    ASSERT_TRUE(mainPicture);
    // The body's background (F7F1E3) under the tab buttons' row, not the start page's green.
    auto background = mainPicture->pixel(4, 2 * (20 + 44 + 140 + 3));
    EXPECT_NE(background, startPicture->pixel(4, 2 * (20 + 44 + 140 + 3)));
}

// Changes the copied files in two ways between the starts. A second copy would bring the removed
// icon back and replace the "{}" page, so both staying as they are shows that nothing was copied.
TEST_F(OpenAppTest, ASecondStartCopiesNothing) {
    packSampleApp();
    launch();
    openApp();
    const fs::path dir = clientDir();
    fs::remove(dir / "icon.png");
    std::ofstream(dir / "page_1003.json") << "{}";

    AppState::shared().navigationController->popToRootViewController(false);
    auto again = openApp();
    EXPECT_EQ(visiblePageId(), "1001");
    EXPECT_FALSE(again->lodeView->superview()) << "no loading screen";
    EXPECT_FALSE(fs::exists(dir / "icon.png"));
    EXPECT_EQ(readText(dir / "page_1003.json"), "{}");
}

// The flag exists but says NO, so its mere presence must not count as a finished copy. The "{}"
// base file has to give way to the package's own.
TEST_F(OpenAppTest, AnInitFlagOtherThanYesCopiesAgainOverTheOldFiles) {
    packSampleApp();
    launch();
    defaults().setObject(ns::Value("NO"), kInitFlagKey);
    const fs::path dir = ns::Sandbox::documents() / "100001";
    fs::create_directories(dir);
    std::ofstream(dir / "clientBase.json") << "{}";
    openApp();
    EXPECT_EQ(readText(dir / "clientBase.json"), readText(package() / "clientBase.json"));
    EXPECT_EQ(defaults().stringForKey(kInitFlagKey).value_or(""), "YES");
}

// The package holds three items: the app id file, b.txt and the folder, which counts as one
// whatever is in it. Percentages are cut, not rounded: 2 of 3 is 66.6 and shows as 66%.
TEST_F(OpenAppTest, ProgressTextsCountEveryItem) {
    writeAppId("77", "");
    writePackageFile("b.txt", "b");
    writePackageFile("folder/inside.txt", "c");
    launch();
    // Called directly instead of through the fixture's helper, because it returns while the copy
    // still runs and the texts in between can be seen.
    auto root = LumoraMain::openApp();
    std::vector<std::string> texts;
    // The text is recorded before the flag is looked at, so a last change made together with the
    // flag is still caught. Empty and repeated texts are skipped, since the condition runs many
    // times per item.
    ASSERT_TRUE(runUntil([&] {
        const std::string now = root->lodeLabel->text();
        if (!now.empty() && (texts.empty() || texts.back() != now)) texts.push_back(now);
        return defaults().stringForKey("init_flag__77").has_value();
    }));
    EXPECT_EQ(texts, (std::vector<std::string>{"33%", "66%", "100%"}));
    EXPECT_TRUE(fs::is_regular_file(fs::path(clientDir()) / "folder" / "inside.txt"))
        << "a folder stays whole";
    EXPECT_TRUE(toastShows(RootController::kCannotOpenMessage)) << "this package has no base file";
}

// An app the preview client has downloaded carries the init flag it set; the package's files never
// replace the downloaded ones, whatever update time the package carries.
TEST_F(OpenAppTest, ADownloadedAppIsNotOverwrittenByThePackage) {
    packSampleApp();
    launch();
    pushPreviewScreens();
    auto& app = AppState::shared();
    // Without an update time in the package the test would not show that the time is disregarded.
    ASSERT_FALSE(app.clientUpDateTime.empty());
    const fs::path dir = ns::Sandbox::documents() / "100002";
    fs::create_directories(dir);
    const std::string base = R"({"clientName":"Notes","nPageId":"1"})";
    std::ofstream(dir / "clientBase.json") << base;
    std::ofstream(dir / "page_1.json") << R"({"sys_pageID":"1","item":[]})";
    // Selects the app that the next open takes; the package itself still carries 100001.
    app.myCilentFlag = "100002";
    defaults().setObject("YES", app.initFlagKey("100002"));  // what the preview client does
    openApp();
    EXPECT_EQ(readText(dir / "clientBase.json"), base);
    EXPECT_FALSE(fs::exists(dir / "page_1002.json")) << "nothing of the package was copied";
    EXPECT_EQ(visiblePageId(), "1");
}

// The bar colour of the module screens is the open app's own: an app whose base file names none
// leaves it unset (its screens show their bar picture), whatever app was open before.
TEST_F(OpenAppTest, TheModuleBarColourIsTheOpenAppsOwn) {
    packSampleApp();
    launch();
    pushPreviewScreens();
    auto& app = AppState::shared();
    openApp();
    // A colour has to be set first, otherwise the empty value expected at the end would prove
    // nothing.
    EXPECT_EQ(app.mcNavBgColor, "5B7F3A");

    const fs::path dir = ns::Sandbox::documents() / "100002";
    fs::create_directories(dir);
    std::ofstream(dir / "clientBase.json") << R"({"clientName":"Notes","nPageId":"1"})";
    std::ofstream(dir / "page_1.json") << R"({"sys_pageID":"1","item":[]})";
    rootStack()->popToViewController(appList, false);
    loop().drain();
    app.myCilentFlag = "100002";
    defaults().setObject("YES", app.initFlagKey("100002"));
    openApp();
    // Stops here if the second app did not open, because the colour would then still belong to the
    // first.
    ASSERT_EQ(visiblePageId(), "1");
    EXPECT_EQ(app.mcNavBgColor, "");
}

// A failed first start keeps what the directory held and saves no init flag, so the next start
// copies again.
TEST_F(OpenAppTest, AFailedCopyKeepsTheOldFilesAndSavesNoFlag) {
    struct Case {
        const char* name;
        // Called after the old files are written and before the open, with the package folder and
        // the app's folder, so a case can damage either side.
        void (*spoil)(const fs::path& package, const fs::path& dir);
    };
    const Case cases[] = {
        {"a package file that cannot be read",
         [](const fs::path& package, const fs::path&) {
             fs::remove(package / "clientBase.json");
             // A named pipe takes the name of the base file, so the entry is still there but is no
             // regular file to copy.
             ASSERT_EQ(mkfifo((package / "clientBase.json").c_str(), 0644), 0);
         }},
        {"a database file that is not a database",
         [](const fs::path&, const fs::path& dir) {
             // SQLite checks the header when it first reads the file, so creating the tables fails
             // although the file exists.
             std::ofstream(dir / "data.sqlite3") << "not a database";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home());
        ASSERT_TRUE(ns::Sandbox::setHome(home()));
        fs::remove_all(package());
        fs::create_directories(package());
        packSampleApp();
        LumoraAppDelegate::resetShared();
        ui::Application::resetShared();
        launch();
        const fs::path dir = ns::Sandbox::documents() / "100001";
        fs::create_directories(dir);
        // Read before the case is spoiled, since the first case removes this very file from the
        // package.
        const std::string old = readText(package() / "clientBase.json");
        std::ofstream(dir / "clientBase.json") << old;
        std::ofstream(dir / "page_1001.json") << "old start page";
        c.spoil(package(), dir);

        auto root = LumoraMain::openApp();
        // The loading view also goes after a failure, so its absence marks the end of the attempt,
        // not its success.
        ASSERT_TRUE(runUntil([&] { return !root->lodeView->superview(); }));
        EXPECT_EQ(readText(dir / "clientBase.json"), old);
        EXPECT_FALSE(defaults().stringForKey(kInitFlagKey).has_value());
        EXPECT_FALSE(defaults().stringForKey("100001").has_value());
    }
}

// The ids would climb out of the documents folder, name a folder inside another, or name no folder
// of their own. Each must be refused before anything is written.
TEST_F(OpenAppTest, AnAppIdThatIsNotAPlainNameIsRefused) {
    packSampleApp();
    launch();
    for (const char* id : {"../100001", "a/b", "", "..", ".", "a\\b"}) {
        SCOPED_TRACE(id);
        AppState::shared().myCilentFlag = id;
        // A leftover folder from an earlier app makes it visible that a refused open clears the
        // value and does not just leave it alone.
        AppState::shared().clientResourcesDir = "/previous/app";
        const size_t before = rootStack()->viewControllers().size();
        LumoraMain::openApp();
        EXPECT_TRUE(toastShows(RootController::kBadAppIdMessage));
        // Gives a copy that was started in spite of the refusal the time to leave its traces
        // before the folders are checked.
        loop().joinWorkers();
        advance(2.0);
        EXPECT_EQ(clientDir(), "");
        EXPECT_EQ(rootStack()->viewControllers().size(), before + 1) << "only the app's own controller";
        // A listing that fails becomes {"?"}, which is not empty, so it cannot pass for an empty
        // folder.
        EXPECT_TRUE(ns::FileManager::contentsOfDirectory(ns::Sandbox::documents())
                        .value_or(std::vector<std::string>{"?"})
                        .empty());
        EXPECT_FALSE(defaults().stringForKey("init_flag_20261201120000_" + std::string(id)).has_value());
        EXPECT_FALSE(fs::exists(home().parent_path() / "100001"));
    }
}

// The empty string stands for no base file at all; "[1, 2]" is valid JSON but an array where an
// object is needed.
TEST_F(OpenAppTest, AMissingOrUnreadableBaseFileTellsTheUser) {
    for (const char* content : {"", "{not json", "[1, 2]"}) {
        SCOPED_TRACE(content);
        const fs::path dir = freshStartOfApp55();
        // This is the name a missing page id would produce if it were printed into the file name.
        // With the file present, opening a page by that name would succeed and be noticed.
        std::ofstream(dir / "page_(null).json") << pageFile("x", "");
        if (*content) std::ofstream(dir / "clientBase.json") << content;
        // With the flag set the open skips the copy and goes straight to the files written above.
        defaults().setObject(ns::Value("YES"), "init_flag__55");

        auto root = LumoraMain::openApp();
        EXPECT_TRUE(toastShows(RootController::kCannotOpenMessage));
        EXPECT_EQ(rootStack()->topViewController(), root) << "no page is opened";
    }
}

// Goes from a broken base file to start pages that are empty, cut off in the middle, or valid JSON
// with a value of the wrong type: a text for the item list, a list for the colour. With the app
// list below it on the stack, the failed app is taken off again.
TEST_F(OpenAppTest, AnAppWhoseStartCannotBeDrawnTellsTheUserAndGoesBackToTheList) {
    struct Case {
        const char* base;
        const char* startPage;  // nullptr: none
    } cases[] = {
        {"{not json", nullptr},
        {R"({"nPageId":"1"})", ""},
        {R"({"nPageId":"1"})", R"({"sys_pageID":"1","item":[{"sys_moduleType":"1")"},
        {R"({"nPageId":"1"})", R"({"sys_pageID":"1","item":"text"})"},
        {R"({"nPageId":"1"})", R"({"sys_pageID":"1","style_bgColor":["FFFFFF"],"item":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startPage ? c.startPage : c.base);
        const fs::path dir = freshStartOfApp55();
        pushPreviewScreens();
        std::ofstream(dir / "clientBase.json") << c.base;
        if (c.startPage) std::ofstream(dir / "page_1.json") << c.startPage;
        defaults().setObject(ns::Value("YES"), "init_flag__55");

        LumoraMain::openApp();
        // Lets work queued on the loop run, so that the return to the list has happened before the
        // stack is checked.
        loop().drain();
        EXPECT_TRUE(toastShows(RootController::kCannotOpenMessage));
        EXPECT_EQ(rootStack()->topViewController(), appList);
    }
}

}  // namespace
}  // namespace shell_test
