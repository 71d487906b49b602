/*
 * Drives the scan history screen inside a test window: entries are written to the history file,
 * the screen is pushed and reads them back, and taps then lead to dialogs, other screens, opened
 * addresses or a cleared history. The fixture holds the clock at noon of 6 May 2024 and the zone
 * at UTC+8, so each entry's time falls on a known side of midnight. Application details are put
 * into the defaults beforehand, which lets an entry open without asking the platform. Flags, files
 * and opened addresses are shared by the steps of a test, so the longer tests compare against a
 * count or copy taken before, or clear the flag.
 */
#include "Classes/Preview/CodeScanHistoryView.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/Preview/ScanTextCtr.h"
#include "Classes/Preview/TemplateLoadingView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace fs = std::filesystem;

namespace {

// Local times in the tests are those of China (no daylight saving), whatever the machine's zone.
class ChinaTime {
public:
    // Sets the process's zone for the lifetime of the object. The old value is copied before
    // setenv, because the pointer from getenv may no longer be valid once the environment changes.
    ChinaTime() {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX writes the offset with its sign reversed: "CST-8" is eight hours ahead of
        // universal time, so 16:30 UTC becomes 00:30 of the next day.
        setenv("TZ", "CST-8", 1);
        // The C library keeps the zone it has read, so tzset makes it take the new TZ.
        tzset();
    }
    // Puts the zone back for the tests that follow in the same process.
    ~ChinaTime() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Without a value when TZ was not set at all, which differs from TZ set to an empty string:
    // the first is undone with unsetenv, the second with setenv.
    std::optional<std::string> saved_;
};

// Reads the text as a time of the zone in force, so a ChinaTime must be alive. Noon here is 04:00
// UTC. The result is dereferenced unchecked, so the text must match the pattern exactly.
ns::Date local(const std::string& text) {
    return *ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
}

// Builds a history entry as the file holds it. Without an appId both "appId" and "type" are
// absent, not empty, which is how the tests write plain texts and links.
ns::Value entry(const std::string& title, const std::string& url, const std::string& time,
                const std::string& appId = {}) {
    ns::Dictionary d;
    d.set("title", title);
    d.set("url", url);
    d.set("time", time);
    if (!appId.empty()) {
        d.set("appId", appId);
        d.set("type", "1");
    }
    return ns::Value(std::move(d));
}

// china_ is a member, so the zone is already set when SetUp calls local() and is restored after
// TearDown has run.
class CodeScanHistoryViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        // Starts the manual clock at noon of the day that the entries dated 2024-05-06 belong to,
        // so the screen treats them as today's whatever the real date is.
        ns::Date::setManualEpochBase(local("2024-05-06 12:00:00").timeIntervalSince1970());
        // Lets the simulated system accept these two schemes. A test that needs a refusal
        // withdraws "http" again.
        ui::Application::shared().setCanOpenScheme("http", true);
        ui::Application::shared().setCanOpenScheme("itms-services", true);
    }
    void TearDown() override {
        // The epoch base is static and would carry over into later tests, so it goes back to 0.
        ns::Date::setManualEpochBase(0);
        PreviewTestBase::TearDown();
    }

    // Stores the entries first and then builds and pushes the screen, so what is shown has passed
    // through the file. An empty array writes nothing: a file that is missing or damaged stays as
    // the test left it.
    std::shared_ptr<CodeScanHistoryView> showHistory(const ns::Array& entries) {
        if (!entries.empty()) {
            EXPECT_TRUE(CodeScanHistory::writeCacheToFile(entries));
        }
        auto history = std::make_shared<CodeScanHistoryView>();
        nav->pushViewController(history, false);
        loop().drain();
        return history;
    }

    // Finds a label by its tag in the row's cell. The result is null when the row has no cell, as
    // for a row scrolled out of sight, or when the tagged view is not a label, so a caller that is
    // unsure must check before using it.
    std::shared_ptr<ui::Label> rowLabel(CodeScanHistoryView& history, int row, int tag) {
        auto cell = history.myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        return cell ? std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(tag)) : nullptr;
    }

    // Stores an app's details under its preview key. An entry whose app has them opens the app
    // dialog; the same kind of address without them gets the link dialog.
    void storeDetails(const std::string& appId, const std::string& name) {
        ns::Dictionary app;
        app.set("name", name);
        app.set("iconUrl", "");
        app.set("appVersion", "1.0");
        app.set("iphoneSize", "2M");
        defaults().setObject(ns::Value(std::move(app)), PreviewKeys::previewDetailKey(appId));
    }

    ChinaTime china_;
};

// The hour is shown only when year, month and day all match now: 2023-05-06 has the same day and
// month, yet gives "05/06". Times ending in Z are moved to local time first, so 16:30Z of 5 May is
// 00:30 of 6 May and counts as today, while 15:59Z is 23:59 of 5 May and gives "05/05". Trailing
// junk, a number or a missing value gives an empty text.
TEST_F(CodeScanHistoryViewTest, TimeLabelsShowTheHourForTodayAndTheDateOtherwise) {
    const ns::Date now = local("2024-05-06 12:00:00");
    const struct {
        ns::Value time;
        std::string text;
    } cases[] = {
        {ns::Value("2024-05-06 00:00:00"), "00:00"},
        {ns::Value("2024-05-06 23:59:59"), "23:59"},
        {ns::Value("2024-05-05 23:59:59"), "05/05"},
        {ns::Value("2023-05-06 09:07:00"), "05/06"},
        // Property-list dates are universal time.
        {ns::Value("2024-05-05T16:30:00Z"), "00:30"},
        {ns::Value("2024-05-05T15:59:00Z"), "05/05"},
        {ns::Value("yesterday"), ""},
        {ns::Value("2024-05-05T15:59:00Zjunk"), ""},
        {ns::Value(1714970000), ""},
        {ns::Value(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeScanHistoryView::timeText(c.time, now), c.text) << c.time.description();
}

// Entries are shown in the order of the file, which is written newest first. Entry 0 is from today
// and shows its hour, the others are from the day before and show a date.
TEST_F(CodeScanHistoryViewTest, ListsTheEntriesNewestFirstInReusedRows) {
    ns::Array entries;
    for (int i = 0; i < 30; ++i)
        entries.push_back(entry("entry " + std::to_string(i), "text " + std::to_string(i),
                                i == 0 ? "2024-05-06 09:07:00" : "2024-05-05 10:00:00"));
    auto history = showHistory(entries);
    auto& table = *history->myTableView();
    EXPECT_TRUE(shows("历史记录"));
    EXPECT_FALSE(history->deleteButton()->isHidden());
    EXPECT_EQ(table.frame(), (ui::Rect{0, 44, 320, 548 - 44}));
    ASSERT_EQ(table.numberOfRowsInSection(0), 30);
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 50);
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(28, 0)).height(), 50);
    // The last row is 8 points taller than the rest, so the rows together take 29 x 50 + 58 = 1508
    // points.
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(29, 0)).height(), 58);
    EXPECT_EQ(rowLabel(*history, 0, CodeScanHistoryView::kTitleTag)->text(), "entry 0");
    EXPECT_EQ(rowLabel(*history, 0, CodeScanHistoryView::kTimeTag)->text(), "09:07");
    EXPECT_EQ(rowLabel(*history, 1, CodeScanHistoryView::kTimeTag)->text(), "05/05");

    // Scrolled to the end, the rows that left are filled again with the last entries.
    const size_t cells = table.visibleCells().size();
    // The largest offset that still fills the table: 1508 - 504 = 1004, which lies within row 20.
    // Rows 0 to 19 are then out of sight and their cells free for reuse.
    table.setContentOffset({0, table.contentSize().height - table.bounds().height()});
    loop().drain();
    // One extra cell is allowed, since a table can show one more partly visible row depending on
    // where the offset cuts the rows.
    EXPECT_LE(table.visibleCells().size(), cells + 1);
    ASSERT_TRUE(rowLabel(*history, 29, CodeScanHistoryView::kTitleTag));
    EXPECT_EQ(rowLabel(*history, 29, CodeScanHistoryView::kTitleTag)->text(), "entry 29");
    EXPECT_FALSE(table.cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
}

// The first pass has no file, the second a property list that breaks off in the middle. Both must
// give no rows and hide the delete button, as there is nothing to clear.
TEST_F(CodeScanHistoryViewTest, AMissingOrUnreadableFileIsAnEmptyHistory) {
    for (bool garbage : {false, true}) {
        if (garbage)
            std::ofstream(ns::Sandbox::documents() / PreviewKeys::kScanHistoryFile) << "<plist><dict>";
        auto history = showHistory({});
        EXPECT_EQ(history->myTableView()->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(history->deleteButton()->isHidden());
        nav->popViewController(false);
    }
}

// Each address is opened on the same screen and must lead to exactly one outcome. An app address
// without stored details still yields its id but falls back to the link dialog. A filled
// templateId wins over an app id in the same address, while an empty one counts as a plain link.
// An app address with an empty or path-like id opens nothing, and the https address is shown as
// text although it looks like an app page.
TEST_F(CodeScanHistoryViewTest, EntriesOpenAsTheScannerRoutesThemWithoutThePlatform) {
    const std::string host = server.baseUrl();
    storeDetails("77", "Seventy-seven");
    storeDetails("100002", "小小便笺 Notes");
    enum Outcome { AppDialog, LinkDialog, TextScreen, Template, System, Nothing };
    const struct {
        std::string url;
        Outcome outcome;
        std::string appId;
    } cases[] = {
        {host + "software_two.action?id=77&f=ios", AppDialog, "77"},
        {host + "app/100002.html", AppDialog, "100002"},
        {host + "software_two.action?id=78&f=ios", LinkDialog, "78"},
        {host + "app/424242.html", LinkDialog, "424242"},
        {host + "news/today.html", LinkDialog, ""},
        {host + "page?templateId=", LinkDialog, ""},
        {host + "page?templateId=12&software_two.action?id=77", Template, ""},
        {host + "getMobilePageJson?pageId=3", Template, ""},
        {host + "app/.html", Nothing, ""},
        {host + "software_two.action?id=../../etc", Nothing, ""},
        {"itms-services://?action=download-manifest", System, ""},
        {"你好", TextScreen, ""},
        {"https://x/app/100002.html", TextScreen, ""},
    };
    ns::Array entries;
    for (const auto& c : cases) entries.push_back(entry(c.url, c.url, "2024-05-06 09:00:00"));
    auto history = showHistory(entries);
    // Taken before any entry is opened: looking at old entries must neither add to the history nor
    // reorder it.
    const auto file = CodeScanHistory::readCacheFromFile();
    // Forgets the requests made so far, so the check after the loop sees just those caused by
    // opening entries.
    server.clearRequests();

    for (size_t row = 0; row < std::size(cases); ++row) {
        const auto& c = cases[row];
        // The list of opened addresses grows over the cases, so each case compares with the count
        // before its own step.
        const size_t opened = ui::Application::shared().openedURLs().size();
        // Calls the selection handler directly, because the 13 rows do not fit: the last one
        // starts at 12 x 50 = 600, below the 504 visible points.
        history->didSelectRowAtIndexPath(*history->myTableView(), ui::IndexPath::forRow(int(row), 0));
        loop().drain();
        EXPECT_EQ(bool(history->dialog()), c.outcome == AppDialog || c.outcome == LinkDialog) << c.url;
        // The preview button exists just in the app dialog, which is what tells the two dialogs
        // apart here.
        EXPECT_EQ(bool(history->previewButton()), c.outcome == AppDialog) << c.url;
        if (c.outcome == AppDialog || c.outcome == LinkDialog) {
            EXPECT_EQ(history->appUrl(), c.url);
        }
        // An empty appId in the table means that the id is not checked for that case.
        if (!c.appId.empty()) {
            EXPECT_EQ(history->appId(), c.appId) << c.url;
        }
        // The comparison adds 1 for the System outcome and 0 otherwise, so an address handed to
        // the system by mistake fails too.
        EXPECT_EQ(ui::Application::shared().openedURLs().size(), opened + (c.outcome == System)) << c.url;
        auto text = std::dynamic_pointer_cast<ScanTextCtr>(nav->topViewController());
        EXPECT_EQ(bool(text), c.outcome == TextScreen) << c.url;
        if (text) {
            EXPECT_EQ(text->text(), c.url);
            nav->popViewController(false);
        }
        auto loader = std::dynamic_pointer_cast<TemplateLoadingView>(nav->topViewController());
        EXPECT_EQ(bool(loader), c.outcome == Template) << c.url;
        if (loader) {
            EXPECT_EQ(loader->templateUrl(), c.url);
            EXPECT_EQ(AppState::shared().myCilentFlag, PreviewKeys::kTemplateAppId);
            // The flag lives in the shared state. Left in place it would hide a later case that
            // fails to set it, and would break the check after the loop.
            AppState::shared().myCilentFlag.clear();
            nav->popViewController(false);
            // Drops the test's own reference before settling, so it does not keep the popped
            // loading screen alive.
            loader.reset();
            settle();
        }
        // Dialogs are closed by their button, so the next case starts with the history on top and
        // no dialog.
        if (history->closeButton()) ui::EventInjector(window).tapView(history->closeButton());
        loop().drain();
        EXPECT_FALSE(history->dialog());
        EXPECT_EQ(nav->topViewController(), history);
    }
    // Only POST requests are ruled out; a screen that was opened may still fetch with other
    // methods.
    for (const auto& r : server.lastRequests()) EXPECT_NE(r.method, "POST") << r.target;
    EXPECT_EQ(CodeScanHistory::readCacheFromFile(), file);
    EXPECT_EQ(AppState::shared().myCilentFlag, "");
}

TEST_F(CodeScanHistoryViewTest, DialogButtonsOpenTheAppOrTheAddress) {
    const std::string app = server.baseUrl() + "app/100002.html";
    const std::string link = "http://127.0.0.1/news/today.html";
    storeDetails("100002", "小小便笺 Notes");
    // Leaves traces of an earlier preview, a file in the app's directory and an update time, which
    // opening the app afresh has to remove.
    const fs::path dir = PreviewKeys::appDirectory("100002");
    ns::FileManager::createDirectory(dir);
    std::ofstream(dir / "stale.json") << "{}";
    defaults().setObject("2020-01-01 00:00:00", PreviewKeys::updateTimeKey("100002"));
    auto history = showHistory({entry("小小便笺 Notes", app, "2024-05-06 09:00:00", "100002"),
                                entry(link, link, "2024-05-06 08:00:00"),
                                entry("ftp", "http://x/app/9.html", "2024-05-06 07:00:00")});

    // A row tap: the link dialog's open button hands the address to the system.
    ASSERT_TRUE(ui::EventInjector(window).tapText(link));
    loop().drain();
    ASSERT_TRUE(history->dialog());
    EXPECT_TRUE(shows("访问网址"));
    ASSERT_TRUE(ui::EventInjector(window).tapView(history->openButton()));
    loop().drain();
    EXPECT_FALSE(history->dialog());
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{link});

    // The system refuses an address: a toast says so.
    ui::Application::shared().setCanOpenScheme("http", false);
    history->openEntry("http://x/app/9.html");
    ASSERT_TRUE(ui::EventInjector(window).tapView(history->openButton()));
    loop().drain();
    EXPECT_TRUE(shows("打开地址失败!"));

    // The app dialog's preview button opens the app afresh from its stored details.
    ASSERT_TRUE(ui::EventInjector(window).tapText("小小便笺 Notes"));
    loop().drain();
    EXPECT_TRUE(shows("应用预览"));
    ASSERT_TRUE(ui::EventInjector(window).tapView(history->previewButton()));
    loop().drain();
    auto loader = std::dynamic_pointer_cast<PreviewLoadingView>(nav->topViewController());
    ASSERT_TRUE(loader);
    // The name comes from the stored details, and the loading screen gets it together with the
    // app's flag and resource directory in the shared state.
    EXPECT_EQ(loader->appDict()["name"].description(), "小小便笺 Notes");
    EXPECT_EQ(AppState::shared().myCilentFlag, "100002");
    EXPECT_EQ(AppState::shared().clientResourcesDir, dir.string());
    EXPECT_FALSE(fs::exists(dir / "stale.json"));
    EXPECT_FALSE(defaults().stringForKey(PreviewKeys::updateTimeKey("100002")));
    EXPECT_EQ(defaults().stringForKey(AppState::shared().initFlagKey("100002")).value_or(""), "YES");
    // The loading screen works in the background. Waiting for its workers keeps them from running
    // on into TearDown.
    ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }, 30));
}

// Clearing is judged by the list of the user's apps and by the directories present, not just by
// the entries: 99999 has a directory but no entry and is removed, 100002 has an entry but is
// listed and keeps its data.
TEST_F(CodeScanHistoryViewTest, ClearingKeepsListedAppsAndRemovesTheOthersAndTheFile) {
    auto list = std::make_shared<PreviewMainView>();
    list->setUserId("7");
    nav->pushViewController(list, false);
    // The two listed apps must have arrived first; with a list still empty, 100002 could not be
    // recognised as one to keep.
    ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0 && list->totalArray().size() == 2; }, 30));
    LumoraAppDelegate::shared().previewListView = list;

    // 100002 is one of the user's apps, 100009 was only scanned; "../victim" and "../../etc" would
    // climb out of Documents.
    const fs::path victim = home.path() / "victim";
    // From Documents, "../victim" leads to this directory. The "keep" directory inside shows
    // whether it was emptied or removed.
    ns::FileManager::createDirectory(victim / "keep");
    const fs::path outside = home.path().parent_path() / "etc";
    // The test does not create this path, and the machine may or may not have it, so its state is
    // compared before and after rather than expected to be one or the other.
    const bool outsideExisted = fs::exists(outside);
    for (const std::string id : {"100002", "100009", "99999"}) {
        ns::FileManager::createDirectory(PreviewKeys::appDirectory(id) / "images", true);
        defaults().setObject("YES", AppState::shared().initFlagKey(id));
        defaults().setObject("2024-01-01 00:00:00", PreviewKeys::updateTimeKey(id));
        storeDetails(id, "app " + id);
    }
    auto history =
        showHistory({entry("app 100009", "http://x/app/100009.html", "2024-05-06 09:00:00", "100009"),
                     entry("app 100002", "http://x/app/100002.html", "2024-05-06 08:00:00", "100002"),
                     entry("victim", "http://x/app/v.html", "2024-05-06 07:00:00", "../victim"),
                     entry("etc", "http://x/app/e.html", "2024-05-06 06:00:00", "../../etc"),
                     entry("text", "text", "2024-05-06 05:00:00")});

    // "取消" clears nothing.
    ASSERT_TRUE(ui::EventInjector(window).tapView(history->deleteButton()));
    ASSERT_TRUE(visibleAlert());
    EXPECT_EQ(visibleAlert()->alertTitle(), "是否清除当前历史记录？");
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("取消"));
    loop().drain();
    EXPECT_EQ(CodeScanHistory::readCacheFromFile().size(), 5u);
    EXPECT_EQ(nav->topViewController(), history);

    ASSERT_TRUE(ui::EventInjector(window).tapView(history->deleteButton()));
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("确定"));
    loop().drain();
    // Confirming also leaves the history screen, since the list pushed before it is on top again.
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_FALSE(fs::exists(ns::Sandbox::documents() / PreviewKeys::kScanHistoryFile));
    EXPECT_FALSE(fs::exists(PreviewKeys::appDirectory("99999")));
    EXPECT_FALSE(fs::exists(PreviewKeys::appDirectory("100009")));
    // For an app that was only scanned, the details, update time and start flag go together with
    // the directory.
    EXPECT_TRUE(defaults().objectForKey(PreviewKeys::previewDetailKey("100009")).isMissing());
    EXPECT_FALSE(defaults().stringForKey(PreviewKeys::updateTimeKey("100009")));
    EXPECT_FALSE(defaults().stringForKey(AppState::shared().initFlagKey("100009")));
    EXPECT_TRUE(fs::exists(PreviewKeys::appDirectory("100002") / "images"));
    EXPECT_EQ(defaults().objectForKey(PreviewKeys::previewDetailKey("100002"))["name"].description(),
              "app 100002");
    EXPECT_TRUE(defaults().stringForKey(AppState::shared().initFlagKey("100002")));
    EXPECT_TRUE(fs::exists(victim / "keep"));
    EXPECT_EQ(fs::exists(outside), outsideExisted);
}

// The scanner stays on the stack beneath the history. Its reader must stop while it is covered and
// run again once the back button uncovers it.
TEST_F(CodeScanHistoryViewTest, TheScannersHistoryButtonOpensTheHistoryAndItsBackButtonReturns) {
    // Gives the history one entry, whose text then proves that the screen has read the file.
    CodeScanHistory::addToHistory("hello");
    auto scanner = std::make_shared<PreviewCodeView>();
    nav->pushViewController(scanner, false);
    loop().drain();
    // Taps by position: 297 of 320 points across is the right end of the top bar, and 22 further
    // down is the left end with the back button.
    ASSERT_TRUE(ui::EventInjector(window).tap({297, 42}));
    loop().drain();
    auto history = std::dynamic_pointer_cast<CodeScanHistoryView>(nav->topViewController());
    ASSERT_TRUE(history);
    EXPECT_FALSE(scanner->reader()->isRunning());
    EXPECT_TRUE(shows("hello"));

    ASSERT_TRUE(ui::EventInjector(window).tap({22, 42}));
    loop().drain();
    EXPECT_EQ(nav->topViewController(), scanner);
    EXPECT_TRUE(scanner->reader()->isRunning());
}

}  // namespace
