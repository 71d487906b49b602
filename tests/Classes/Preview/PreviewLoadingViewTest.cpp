/*
 * Runs the preview loader inside a real navigation stack against a local test server and checks
 * four outcomes: the files in the app's folder, the stored update time, the dialog or toast shown,
 * and whether a root controller was pushed. A test first shapes the server's files, reply or
 * faults, then calls open(), which fills the shared app state and pushes the loader, and finish(),
 * which lets the download and the delay run out and counts the hand-over. The stored time decides
 * whether the loader treats the folder as a usable copy, so tests set, remove or read it as much
 * as the files.
 */
#include "Classes/Preview/PreviewLoadingView.h"

#include <csignal>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

namespace fs = std::filesystem;
using Kind = platform_server::Fault::Kind;

// Newer versions of two files of app 100002.
constexpr const char* kNewPage = R"({"sys_pageID":"1","item":[{"new":"1"}]})";
constexpr const char* kNewNotes = R"({"notes":["new"]})";

// Every regular file under a folder with its content, by path relative to it.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    // With an error code given, a missing folder yields the end iterator, so the result is an
    // empty map instead of an exception.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file())
            files[fs::relative(it->path(), root).string()] = *ns::FileManager::readFile(it->path());
    return files;
}

// A white PNG of a size, as a file.
void writePicture(const fs::path& file, ui::Size size) {
    fs::create_directories(file.parent_path());
    auto png = ui::imagePNGRepresentation(*ui::Image::imageWithColor(ui::Color::whiteColor(), size));
    // ASSERT_TRUE leaves this helper only; the failure is recorded, but the calling test runs on.
    ASSERT_TRUE(png);
    ASSERT_TRUE(ns::FileManager::writeFileAtomically(file, *png));
}

// Fixture with the steps the tests share. GoogleTest builds a new object for each test, so the
// hand-over count and the last root start empty each time.
class PreviewLoadingViewTest : public PreviewTestBase {
protected:
    // What the app list does before it pushes the loader.
    std::shared_ptr<PreviewLoadingView> open(const std::string& appId, const ns::Value& iconUrl = "") {
        auto& state = AppState::shared();
        // The flag, the folder and the defaults entry are in place before the loader exists,
        // because the loader is pushed into a state that the app list has already prepared.
        state.myCilentFlag = appId;
        state.clientResourcesDir = dir(appId).string();
        ns::FileManager::createDirectory(dir(appId));
        defaults().setObject("YES", AppState::shared().initFlagKey(appId));
        auto loader = std::make_shared<PreviewLoadingView>();
        loader->setAppDict(ns::Value(ns::Dictionary{{"name", "App " + appId}, {"iconUrl", iconUrl}}));
        // Back to the bottom controller first, so that the new loader sits at index 1 of the
        // stack, where countHandOver() looks for it. Settling then lets work left by an earlier
        // loader end before the next one starts.
        nav->popToRootViewController(false);
        settle();
        nav->pushViewController(loader, false);
        // Drains the loop without settling, so a test can still step in while files are coming,
        // for example to leave the loader.
        loop().drain();
        return loader;
    }

    // Lets the check and the download run out, then the 0.2 s before the hand-over; counts the
    // root controllers that the loader pushed.
    void finish() {
        settle();
        // The clock moves after settling, since the 0.2 s start once the download has ended; moved
        // earlier, the wait would not be over yet.
        advance(0.2);
        countHandOver();
    }
    void countHandOver() {
        auto root = LumoraAppDelegate::shared().rootController;
        // Compares with the last root seen, so calling this twice for one hand-over counts once.
        // lastRoot keeps that controller alive, so a new one cannot get the same address and pass
        // for the old.
        if (root && root != lastRoot) {
            ++handedOver;
            lastRoot = root;
            // Pushed on the loader (the shell then pushes the app's main page on it).
            const auto& stack = nav->viewControllers();
            // Index 0 is the bottom controller, 1 the loader and 2 the root, so a hand-over needs
            // at least three entries. The size is asserted first because the lines below index
            // into the stack.
            ASSERT_GE(stack.size(), 3u);
            EXPECT_TRUE(std::dynamic_pointer_cast<PreviewLoadingView>(stack[1]));
            EXPECT_EQ(stack[2], root);
            EXPECT_FALSE(AppState::shared().appPreView);
        }
        settle();
    }

    static fs::path dir(const std::string& appId) { return PreviewKeys::appDirectory(appId); }
    // Empty when no time is stored, which is how the tests recognise a load that never completed.
    std::optional<std::string> storedTime(const std::string& appId) {
        return defaults().stringForKey(PreviewKeys::updateTimeKey(appId));
    }
    std::string url(const std::string& path) const { return server.baseUrl() + path; }

    // A newer version of a file of app 100002 on the platform.
    void changeOnServer(const std::string& name, const std::string& content, const std::string& time) {
        fs::create_directories(server.filesDir() / "apps" / "100002");
        // Content and database row are written together: the file is what a download returns, the
        // row carries the update time of that file.
        std::ofstream(server.filesDir() / "apps" / "100002" / name, std::ios::binary) << content;
        server.database().run(
            "INSERT OR REPLACE INTO built_app_files (appId, name, updateTime) VALUES (100002, ?, ?)",
            {name, time});
    }

    // App 100002 opened once, then newer versions of page_1.json and notes.json on the platform;
    // the files the app had.
    std::map<std::string, std::string> openedThenChanged() {
        open("100002");
        finish();
        // The copy is taken before the server changes, so it holds the old content. Both new files
        // are dated 2026-12-05, later than the 2026-11-20 09:30:00 stored by the first open, so
        // the next check has two files to fetch.
        auto copy = tree(dir("100002"));
        changeOnServer("page_1.json", kNewPage, "2026-12-05 08:00:00");
        changeOnServer("notes.json", kNewNotes, "2026-12-05 08:00:00");
        return copy;
    }
    // Every file the app had is as it was (the file list is rewritten by every check).
    void expectKept(const std::map<std::string, std::string>& copy) {
        // Looks up just the names in the copy, so additional files, such as downloads waiting in
        // Temp, do not matter. A file that has vanished makes at() throw, which also fails the
        // test.
        const auto now = tree(dir("100002"));
        for (const auto& [name, content] : copy) {
            if (name != PreviewKeys::fileListName()) {
                EXPECT_EQ(now.at(name), content) << name;
            }
        }
    }

    // The software.ws app reply is this list of addresses.
    void listOnServer(std::vector<std::string> urls) {
        // The handler outlives this call, so it captures the list by value. Its update time is
        // fixed, so a load that completes with this reply stores 2026-12-09 10:00:00 whatever the
        // database rows say.
        server.registerMethod(
            "software.ws", "app", [urls](const nlohmann::json&, platform_server::MethodContext&) {
                return nlohmann::json{
                    {"retFlag", true}, {"url", urls}, {"updateTime", "2026-12-09 10:00:00"}};
            });
    }

    void expectDialog(int tag, const std::string& title, const std::vector<std::string>& buttons) {
        // No alert, or one of another type, gives null here and ends the helper before the fields
        // are read.
        auto alert = std::dynamic_pointer_cast<ui::AlertView>(visibleAlert());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), tag);
        EXPECT_EQ(alert->alertTitle(), title);
        EXPECT_EQ(alert->buttonTitles(), buttons);
    }

    // Tests that open the app several times compare this with a value saved beforehand instead of
    // a fixed number.
    int handedOver = 0;
    std::shared_ptr<RootController> lastRoot;
};

TEST_F(PreviewLoadingViewTest, FirstOpenFetchesEveryFileAndASecondOpenNothing) {
    AppState::shared().clientUpDateTime = "";
    auto loader = open("100001");
    finish();

    EXPECT_EQ(handedOver, 1);
    EXPECT_FALSE(AppState::shared().appPreView);
    EXPECT_DOUBLE_EQ(loader->progressNum(), 1);
    EXPECT_DOUBLE_EQ(loader->loadingOnView()->frame().width(), PreviewLoadingView::kTrackWidth);
    EXPECT_EQ(storedTime("100001"), "2026-12-01 12:00:00");

    // Every file of the built app, byte for byte, at the top of the app's folder.
    const auto sample = tree(testing_support::sourceDir() / "Resources" / "BuiltApp");
    // Looked up by the sample's names, since the local folder also holds the file list, which is
    // not part of the built app.
    auto local = tree(dir("100001"));
    ASSERT_GT(sample.size(), 100u);
    for (const auto& [name, content] : sample) {
        ASSERT_TRUE(local.count(name)) << name;
        EXPECT_EQ(local[name], content) << name;
    }
    auto list = ns::PropertyList::dictionaryWithContentsOfFile(dir("100001") / PreviewKeys::fileListName());
    ASSERT_TRUE(list);
    ASSERT_EQ((*list)["item"].count(), sample.size());
    // The map is sorted by name, so its first key is the file expected at the head of the list.
    EXPECT_EQ((*list)["item"][0].string(), url("apps/100001/" + sample.begin()->first));
    EXPECT_TRUE(ns::FileManager::contentsOfDirectory(dir("100001") / "Temp")->empty());

    // Forgets the requests of the first open, so the zero below speaks for the second open alone.
    server.clearRequests();
    open("100001");
    finish();
    EXPECT_EQ(handedOver, 2);
    EXPECT_EQ(getsUnder("/apps/"), 0u);
    EXPECT_EQ(tree(dir("100001")).size(), local.size());
}

TEST_F(PreviewLoadingViewTest, AnUpdateOnThePlatformComesWithTheNextOpen) {
    open("100002");
    finish();
    ASSERT_EQ(handedOver, 1);
    EXPECT_EQ(storedTime("100002"), "2026-11-20 09:30:00");
    // Kept to show that a file without a newer version survives the update unchanged.
    const std::string icon = *ns::FileManager::readFile(dir("100002") / "icon.png");

    // The two files get different times, and the later one is written first. The stored time must
    // become 2026-12-05, the greater of the two, and not 2026-12-04 from the last write.
    changeOnServer("page_1.json", R"({"sys_pageID":"1","item":[{"new":"1"}]})", "2026-12-05 08:00:00");
    changeOnServer("notes.json", R"({"notes":[]})", "2026-12-04 08:00:00");
    server.clearRequests();
    auto loader = open("100002");
    finish();
    EXPECT_EQ(handedOver, 2);
    EXPECT_EQ(getsUnder("/apps/100002/"), 2u);
    EXPECT_EQ(ns::FileManager::readFile(dir("100002") / "page_1.json"),
              R"({"sys_pageID":"1","item":[{"new":"1"}]})");
    EXPECT_EQ(ns::FileManager::readFile(dir("100002") / "notes.json"), R"({"notes":[]})");
    EXPECT_EQ(ns::FileManager::readFile(dir("100002") / "icon.png"), icon);
    EXPECT_EQ(storedTime("100002"), "2026-12-05 08:00:00");
    EXPECT_EQ(loader->upEndTime(), "2026-12-05 08:00:00");
}

TEST_F(PreviewLoadingViewTest, CheckFailuresOpenTheLocalCopyOrOfferRetry) {
    // One failing check: the fault of the reply, whether a copy counts as present, and the toast
    // expected in that case.
    struct Case {
        Kind fault;
        bool localCopy;
        const char* toast;  // with a local copy: the toast, then the app opens
    };
    const Case cases[] = {
        {Kind::Http500, false, nullptr},     {Kind::Garbage, false, nullptr},
        {Kind::Drop, false, nullptr},        {Kind::Http500, true, "更新失败！"},
        {Kind::Garbage, true, "更新失败！"}, {Kind::Drop, true, "网络连接失败！"},
    };
    open("100002");
    finish();
    const auto copy = tree(dir("100002"));
    for (const auto& c : cases) {
        // Packs both values into one number for the failure message: a fault of value 2 with a
        // local copy would read 21, without one 20.
        SCOPED_TRACE(static_cast<int>(c.fault) * 10 + c.localCopy);
        // The files stay on disk in both branches; just the stored time differs. Without it the
        // loader offers a retry even though the folder is full, because the time is the mark of a
        // complete download.
        if (c.localCopy)
            defaults().setObject("2026-11-20 09:30:00", PreviewKeys::updateTimeKey("100002"));
        else
            defaults().removeObjectForKey(PreviewKeys::updateTimeKey("100002"));
        server.setFault("software.ws", "app", {c.fault, 0});
        const int before = handedOver;
        open("100002");
        finish();
        if (c.localCopy) {
            EXPECT_TRUE(shows(c.toast));
            EXPECT_EQ(handedOver, before + 1);
            EXPECT_FALSE(visibleAlert());
        } else {
            EXPECT_EQ(handedOver, before);
            expectDialog(PreviewLoadingView::CheckFailed, "更新失败,请检查网络或稍后重试", {"返回", "重试"});
            // Retrying after the platform is back completes the load.
            server.clearFaults();
            ASSERT_TRUE(visibleAlert()->chooseButton("重试"));
            finish();
            EXPECT_EQ(handedOver, before + 1);
        }
        // Compares the whole tree, file list included. That works because nothing changed on the
        // server, so even the retry after a missing time must end with the same files.
        EXPECT_EQ(tree(dir("100002")), copy);
        advance(2);  // the toasts go
    }
}

TEST_F(PreviewLoadingViewTest, AFailedFileLeavesTheAppAsItWasAndOffersRetry) {
    const auto copy = openedThenChanged();

    // A failed pass leaves the stored time at 2026-11-20, so the update is still due and the
    // second fault meets the same state as the first.
    for (Kind fault : {Kind::Http500, Kind::Drop}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Only page_1.json fails. expectKept() then also proves that notes.json, whose request has
        // no fault, was not moved in alone: an update goes in whole or not at all.
        server.setFault("files", "/apps/100002/page_1.json", {fault, 0});
        open("100002");
        finish();
        expectDialog(PreviewLoadingView::FileFailedWithCopy, "更新数据失败,是否重试?", {"进入应用", "重试"});
        EXPECT_EQ(storedTime("100002"), "2026-11-20 09:30:00");
        expectKept(copy);
        // "进入应用" opens the files the app had.
        const int before = handedOver;
        ASSERT_TRUE(visibleAlert()->chooseButton("进入应用"));
        // The hand-over chosen from the dialog waits 0.2 s as well, so the clock has to move
        // before it can be counted.
        advance(0.2);
        countHandOver();
        EXPECT_EQ(handedOver, before + 1);
        server.clearFaults();
    }

    server.setFault("files", "/apps/100002/page_1.json", {Kind::Drop, 0});
    open("100002");
    finish();
    // The fault goes before the button is pressed, so the retry's own requests get through.
    server.clearFaults();
    ASSERT_TRUE(visibleAlert()->chooseButton("重试"));
    finish();
    EXPECT_EQ(ns::FileManager::readFile(dir("100002") / "page_1.json"), kNewPage);
    EXPECT_EQ(ns::FileManager::readFile(dir("100002") / "notes.json"), kNewNotes);
    EXPECT_EQ(storedTime("100002"), "2026-12-05 08:00:00");
}

TEST_F(PreviewLoadingViewTest, AFileThatCannotBeMovedInIsAFailure) {
    open("100002");
    finish();
    changeOnServer("page_1.json", kNewPage, "2026-12-05 08:00:00");
    // A folder stands where the new file should go.
    ns::FileManager::removeItem(dir("100002") / "page_1.json");
    // The folder inside makes page_1.json a directory that is not empty, which a file cannot
    // replace by a rename. The download itself succeeds and the failure comes at the move.
    ns::FileManager::createDirectory(dir("100002") / "page_1.json" / "inside");
    open("100002");
    finish();
    expectDialog(PreviewLoadingView::FileFailedWithCopy, "更新数据失败,是否重试?", {"进入应用", "重试"});
    // Had the new time been stored here, the next check would take the update as done and
    // page_1.json would stay missing.
    EXPECT_EQ(storedTime("100002"), "2026-11-20 09:30:00");
}

TEST_F(PreviewLoadingViewTest, AFailedFileOnTheFirstOpenOffersRetryOrTheWayBack) {
    server.setFault("files", "/apps/100002/icon.png", {Kind::Http500, 0});
    auto loader = open("100002");
    finish();
    expectDialog(PreviewLoadingView::FileFailedFirstTime, "更新失败,请检查网络或稍后重试", {"返回", "重试"});
    EXPECT_FALSE(storedTime("100002"));
    // Only icon.png failed, yet clientBase.json is absent too: files do not reach the app's folder
    // until the whole download has succeeded.
    EXPECT_FALSE(ns::FileManager::fileExists(dir("100002") / "clientBase.json"));
    ASSERT_TRUE(visibleAlert()->chooseButton("返回"));
    loop().drain();
    EXPECT_EQ(nav->topViewController(), bottom);
    EXPECT_EQ(handedOver, 0);
}

TEST_F(PreviewLoadingViewTest, BadListEntriesFailTheLoadAndTouchNothingOutside) {
    // The sandbox inside a folder that also holds a file of its own.
    testing_support::TempDir outer;
    ASSERT_TRUE(ns::Sandbox::setHome(outer.path() / "sandbox"));
    // These two names match what the bad entries aim at, so an entry that escaped would overwrite
    // them and change the snapshot.
    std::ofstream(outer.path() / "x") << "keep me";
    std::ofstream(outer.path() / "clientBase.json") << "keep me too";
    const auto outside = [&] {
        auto all = tree(outer.path());
        // rfind with position 0 tests for a prefix: "sandbox/a" is dropped from the snapshot,
        // while "x" and "clientBase.json" stay.
        std::erase_if(all, [](const auto& e) { return e.first.rfind("sandbox/", 0) == 0; });
        return all;
    };
    const auto before = outside();
    changeOnServer("page_1.json", kNewPage, "2026-12-05 08:00:00");
    changeOnServer("icon.png", "icon", "2026-12-05 08:00:00");

    const std::string good = url("apps/100002/page_1.json");
    // A good address comes first in each list, to show that one bad entry stops the good file as
    // well. The bad ones are relative paths, a name of two dots, a name that decodes from
    // %2E%2E%2Fx to ../x, another scheme, and an empty entry.
    const std::vector<std::vector<std::string>> lists = {
        {good, "../x"},
        {good, "../../clientBase.json"},
        {good, url("apps/100002/..")},
        {good, url("apps/100002/%2E%2E%2Fx")},
        {good, "ftp://127.0.0.1/x", url("apps/100002/icon.png")},
        {good, ""},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list[1]);
        listOnServer(list);
        open("100002");
        finish();
        expectDialog(PreviewLoadingView::FileFailedFirstTime, "更新失败,请检查网络或稍后重试",
                     {"返回", "重试"});
        visibleAlert()->chooseButton("返回");
        loop().drain();
        EXPECT_FALSE(storedTime("100002"));
        EXPECT_EQ(handedOver, 0);
        EXPECT_FALSE(ns::FileManager::fileExists(dir("100002") / "page_1.json"));
        EXPECT_EQ(outside(), before);
        // Also rules out that "../x" is cut down to its last part and saved as x somewhere inside
        // the sandbox, Temp included.
        for (const auto& [name, content] : tree(outer.path() / "sandbox")) {
            EXPECT_NE(fs::path(name).filename(), "x") << name;
        }
    }
}

TEST_F(PreviewLoadingViewTest, ListEntriesLoseLineBreaksAndTheLaterOfTwoNamesWins) {
    changeOnServer("a.json", R"({"v":"first"})", "2026-12-05 08:00:00");
    fs::create_directories(server.filesDir() / "other");
    std::ofstream(server.filesDir() / "other" / "a.json") << R"({"v":"second"})";
    // Both addresses end in a.json but lie in different server folders, so they compete for one
    // local name. With the line break removed the first is a valid address, and the second, being
    // later in the list, supplies the content.
    listOnServer({url("apps/100002/a.json") + "\r\n", url("other/a.json")});
    auto loader = open("100002");
    finish();
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(ns::FileManager::readFile(dir("100002") / "a.json"), R"({"v":"second"})");
    EXPECT_EQ(storedTime("100002"), "2026-12-09 10:00:00");
}

TEST_F(PreviewLoadingViewTest, TheIconComesFromItsAddressOrThePlaceholderStays) {
    testing_support::TempDir package;
    // The main bundle is one object for the whole process, so its path is remembered here and put
    // back after the loop.
    const fs::path savedBundle = ns::Bundle::mainBundle().resourcePath();
    writePicture(package.path() / "sys_pre_icondefault.png", {8, 8});
    ns::Bundle::mainBundle().setResourcePath(package.path());
    // An icon left in memory by earlier work could otherwise stand in for the answer of the
    // server.
    net::ImageCache::shared().clearMemory();
    writePicture(server.filesDir() / "icons" / "app.png", {40, 40});

    struct Case {
        ns::Value iconUrl;
        int width;  // 8: the placeholder
    } cases[] = {
        {url("icons/app.png"), 40},
        {url("icons/missing.png"), 8},
        {ns::Value(), 8},  // no address in the record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iconUrl.description());
        // The two pictures differ in size, so the width tells them apart: 40 is the downloaded
        // icon, 8 the placeholder from the package.
        auto loader = open("100002", c.iconUrl);
        finish();
        ASSERT_TRUE(loader->icon()->image());
        EXPECT_EQ(loader->icon()->image()->pixelWidth(), c.width);
    }
    ns::Bundle::mainBundle().setResourcePath(savedBundle);
}

TEST_F(PreviewLoadingViewTest, NothingListedOrNoRoomForTheList) {
    // Nothing new and nothing on the phone.
    listOnServer({});
    open("100002");
    finish();
    // Same tag as a failed check but another title, and this one ends in a full-width question
    // mark, so the exact text matters.
    expectDialog(PreviewLoadingView::CheckFailed, "更新失败,是否重试？", {"返回", "重试"});
    visibleAlert()->chooseButton("返回");

    // Nothing new with a complete download: the app opens at once.
    defaults().setObject("2026-11-20 09:30:00", PreviewKeys::updateTimeKey("100002"));
    auto loader = open("100002");
    finish();
    EXPECT_EQ(handedOver, 1);
    // Progress stays at 0 because there was no file to download, unlike a load with files, which
    // ends at 1.
    EXPECT_DOUBLE_EQ(loader->progressNum(), 0);

    // The list file cannot be written: the user is not left without a way on.
    defaults().removeObjectForKey(PreviewKeys::updateTimeKey("100002"));
    listOnServer({url("apps/100002/icon.png")});
    // A directory at the path of the list file makes writing the list fail.
    ns::FileManager::createDirectory(dir("100002") / PreviewKeys::fileListName());
    open("100002");
    finish();
    expectDialog(PreviewLoadingView::CheckFailed, "更新失败,请检查网络或稍后重试", {"返回", "重试"});
    // The requests are not cleared in this test, so this covers all three opens: without a written
    // list no file download starts.
    EXPECT_EQ(getsUnder("/apps/"), 0u);
}

TEST_F(PreviewLoadingViewTest, ADownloadedJsonFileThatIsNoObjectKeepsTheOldCopyAndTime) {
    const auto copy = openedThenChanged();
    // An empty body, an HTML page, JSON cut off in the middle, and an array. The last one is valid
    // JSON, so parsing alone is not enough; the top level has to be an object.
    for (const char* body : {"", "<html><body>Server busy</body></html>", R"({"sys_pageID":"1","item":[)",
                             R"([{"sys_pageID":"1"}])"}) {
        SCOPED_TRACE(body);
        changeOnServer("page_1.json", body, "2026-12-05 08:00:00");
        open("100002");
        finish();
        expectDialog(PreviewLoadingView::FileFailedWithCopy, "更新数据失败,是否重试?", {"进入应用", "重试"});
        ASSERT_TRUE(visibleAlert());
        visibleAlert()->chooseButton("进入应用");
        advance(0.2);
        countHandOver();
        EXPECT_EQ(storedTime("100002"), "2026-11-20 09:30:00");
        // notes.json has a valid newer version waiting in each pass, and it too must stay old
        // while page_1.json is rejected.
        expectKept(copy);
    }
}

TEST_F(PreviewLoadingViewTest, AnAddressWithAQueryUpdatesTheFileItNames) {
    open("100002");
    finish();
    const std::string base = R"({"clientName":"New name","firstPageId":"1"})";
    changeOnServer("clientBase.json", base, "2026-12-05 08:00:00");
    // The query belongs to the address and not to the file name, so the download has to replace
    // clientBase.json instead of adding a second file beside it.
    listOnServer({url("apps/100002/clientBase.json?v=2")});
    open("100002");
    finish();
    EXPECT_EQ(ns::FileManager::readFile(dir("100002") / "clientBase.json"), base);
    EXPECT_FALSE(fs::exists(dir("100002") / "clientBase.json?v=2"));
    EXPECT_EQ(storedTime("100002"), "2026-12-09 10:00:00");
}

TEST_F(PreviewLoadingViewTest, AKillBetweenDownloadAndMoveKeepsTheOldCopyAndTime) {
    const auto copy = openedThenChanged();

    // In a child process: the loader is killed once its last file is in Temp. Its worker then waits
    // for the main thread to show the progress, so nothing has moved yet.
    EXPECT_EXIT(
        {
            auto loader = open("100002");
            runUntil([&] { return loader->progressNum() > 0.999; }, 30);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");

    const fs::path app = dir("100002");
    EXPECT_EQ(ns::FileManager::readFile(app / "Temp" / "page_1.json"), kNewPage) << "downloaded";
    // Reads the defaults anew from their file, since the object in this process would not show
    // something the child had stored.
    EXPECT_EQ(ns::UserDefaults(defaults().file()).stringForKey(PreviewKeys::updateTimeKey("100002")),
              "2026-11-20 09:30:00");
    expectKept(copy);

    // The next open completes the update.
    open("100002");
    // Temp still holds the files of the killed run at this point, so the load must cope with
    // leftovers.
    finish();
    EXPECT_EQ(ns::FileManager::readFile(app / "page_1.json"), kNewPage);
    EXPECT_EQ(ns::FileManager::readFile(app / "notes.json"), kNewNotes);
    EXPECT_EQ(storedTime("100002"), "2026-12-05 08:00:00");
}

// A loader left while its files come is let go at once; the download runs out without it, and
// neither its progress nor its end opens anything.
TEST_F(PreviewLoadingViewTest, ALoaderLeftDuringItsDownloadIsLetGoAndOpensNothing) {
    server.setFault("files", "/apps/100002/page_1.json", {Kind::Hold, 0});
    auto loader = open("100002");
    // Waits until the held request has reached the server, so the loader is left in the middle of
    // its download and not before it.
    ASSERT_TRUE(runUntilServer([&] { return getsUnder("/apps/100002/page_1.json") > 0; }));
    auto weak = leave(loader);
    // Checked while the request is still held; after the release a worker that had kept the loader
    // might have let it go already.
    EXPECT_TRUE(weak.expired()) << "no worker keeps the loader";
    releaseAndSettle();
    advance(0.2);
    EXPECT_FALSE(LumoraAppDelegate::shared().rootController);
    EXPECT_FALSE(visibleAlert());
}

TEST_F(PreviewLoadingViewTest, ALoaderLeftDuringItsHandOverOpensNothing) {
    auto loader = open("100002");
    // Settles without moving the clock, which stops between the end of the download and the end of
    // the 0.2 s wait.
    settle();
    auto weak = leave(loader);
    advance(0.2);
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(LumoraAppDelegate::shared().rootController);
    // Just the bottom controller is left, so the delayed step pushed nothing after the loader had
    // gone.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
