/*
 * Tests the More screen with its cache size and clearing, push switch, log-out, version row, about
 * page and user picture. The fixture stores a signed-in user and a device token, opens the app
 * list for that user and goes on to the More screen from there, so both screens work from the same
 * stored session. Taps go through the window, and the results are read from labels, dialogs,
 * toasts, stored defaults, the file system and the server's request log. Since the list sends push
 * reports of its own when it appears, tests that count the reports of a tap clear the log after
 * the screen is open.
 */
#include "Classes/Preview/PreviewMoreView.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/PreViewLoginView.h"
#include "Classes/Preview/PreviewAboutView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "Platform/UIKit/Keychain.h"
#include "PlatformServer/Soap.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

namespace fs = std::filesystem;
using platform_server::Fault;

// A file of a number of bytes, its folders made.
void writeBytes(const fs::path& file, size_t bytes) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the full size is on disk
    // when the function returns.
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
}

// Null becomes "(none)", so a lacking image fails a name comparison instead of crashing the test.
std::string pictureName(const std::shared_ptr<const ui::Image>& image) {
    return image ? fs::path(image->path()).filename().string() : "(none)";
}

// Makes a file impossible to remove for as long as it lives: its folder is made read-only and,
// as root is not held back by that, the file immutable. ok() is false when neither can be done.
class Unremovable {
public:
    // The file has to exist already, since its folder can take no new entries from here on for an
    // ordinary user. Removing a file needs write permission on its folder, not on the file; read
    // and execute stay, so the file can still be listed and opened.
    explicit Unremovable(fs::path file) : file_(std::move(file)) {
        fs::permissions(file_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        // For an ordinary user the read-only folder is enough. Root passes over permission bits
        // and needs the immutable flag as well.
        if (::geteuid() != 0) {
            ok_ = true;
            return;
        }
        const int fd = ::open(file_.c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flags are read first and written back with one bit added, so other attributes of
            // the file survive. ok_ stays false when the file system or the process's rights do
            // not allow it.
            flags |= FS_IMMUTABLE_FL;
            ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
    }
    // The immutable flag has to go as well as the folder's permissions, or the temporary home
    // could not be cleared away afterwards. The flag is written only if it is set, so this also
    // works when the constructor never got that far.
    ~Unremovable() {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
        fs::permissions(file_.parent_path(), fs::perms::owner_all);
    }
    bool ok() const { return ok_; }

private:
    fs::path file_;
    bool ok_ = false;
};

// Holds a signed-in user 7, a device token and a sign-in screen object, and adds helpers for
// opening the More screen and reading its push reports.
class PreviewMoreViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        savedBundle = ns::Bundle::mainBundle().resourcePath();
        // Uses the pictures from the source tree, since these tests check the file names of the
        // pictures on show.
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        signIn("7");
        std::string bytes;
        // 32 distinct bytes, 0xa0 to 0xbf, make up the device token. Its text is also kept in a
        // member, so that a test can store it again after removing it.
        for (int i = 0; i < 32; ++i) bytes += static_cast<char>(0xa0 + i);
        token = LumoraAppDelegate::deviceTokenText(bytes);
        defaults().setObject(token, "deviceTokenUserDefaults");
        login = std::make_shared<PreViewLoginView>();
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        PreviewTestBase::TearDown();
    }

    // Writes the session entry straight into the defaults, with no call to the platform. A later
    // call replaces the user for the screens opened after it.
    void signIn(const std::string& userId) {
        defaults().setObject(ns::Value(ns::Dictionary{{"userId", userId},
                                                      {"userName", "chayu_maker"},
                                                      {"userPicUrl", server.baseUrl() + "head.png"}}),
                             PreviewKeys::kLoginUserDefaults);
    }
    // The app list of the signed-in user over the bottom screen (the sign-in screen's place), then
    // the More screen opened from it.
    std::shared_ptr<PreviewMoreView> openMore() {
        list = std::make_shared<PreviewMainView>();
        // The id is read back from the stored session, so signIn("8") followed by openMore() gives
        // the screens of user 8.
        list->setUserId(defaults().objectForKey(PreviewKeys::kLoginUserDefaults)["userId"].description());
        // Has to be set before the More screen is opened: the version news that screen shows comes
        // from this object.
        list->setLoginView(login);
        nav->pushViewController(list, false);
        settle();
        list->moreBtn();
        settle();
        auto more = std::dynamic_pointer_cast<PreviewMoreView>(nav->topViewController());
        // EXPECT and not ASSERT, as gtest allows ASSERT in void functions alone. The result may be
        // null, so callers assert on it.
        EXPECT_TRUE(more);
        return more;
    }
    void tapRow(PreviewMoreView& more, int tag) {
        auto row = more.scrollView()->viewWithTag(tag);
        ASSERT_TRUE(row);
        ASSERT_TRUE(ui::EventInjector(window).tapView(row));
        // Runs the work the tap has queued, which is enough for a dialog to appear. Tests that
        // need the platform's answer settle or wait on their own.
        loop().drain();
    }
    // The updatePushRecordStatus requests since the last clearRequests().
    std::vector<nlohmann::json> pushReports() {
        std::vector<nlohmann::json> reports;
        for (const auto& r : server.lastRequests()) {
            // Requests that are no SOAP call, such as picture downloads, give no value here and
            // are left out.
            auto call = platform_server::parseSoapCall(r.body);
            if (call && call->method == "updatePushRecordStatus")
                reports.push_back(nlohmann::json::parse(call->parameters["json"]));
        }
        return reports;
    }
    std::vector<std::string> pushStatuses() {
        std::vector<std::string> statuses;
        for (const auto& report : pushReports()) statuses.push_back(report["status"]);
        return statuses;
    }
    fs::path documents() { return ns::Sandbox::documents(); }
    // Each pair is a type and an app id, in that order. The title is the same for all entries, so
    // type and id are what tell them apart for the cache code.
    void writeHistory(const std::vector<std::pair<std::string, std::string>>& entries) {
        ns::Array array;
        for (const auto& [type, appId] : entries) {
            ns::Dictionary d;
            d.set("title", "t");
            d.set("url", "http://x/" + appId);
            d.set("appId", appId);
            d.set("type", type);
            array.push_back(ns::Value(std::move(d)));
        }
        ASSERT_TRUE(CodeScanHistory::writeCacheToFile(array));
    }

    std::string token;
    std::shared_ptr<PreViewLoginView> login;
    // The list made by the latest openMore(). Tests use it to call the cache methods the More
    // screen relies on.
    std::shared_ptr<PreviewMainView> list;
    fs::path savedBundle;
};

// Units change only above the bound: 1000 is still shown in B and 1000000 still in K. Values are
// rounded, so 999999 bytes are 999.999 K and show as 1000K, and 2345678901 bytes show as 2345.68M.
// Zero gives an empty text, not "(0B)".
TEST(PreviewMoreViewSizeText, DecimalUnitsWithStrictBounds) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, ""},
        {1, "(1B)"},
        {999, "(999B)"},
        {1000, "(1000B)"},
        {1001, "(1K)"},
        {999999, "(1000K)"},
        {1000000, "(1000K)"},
        {1000001, "(1.00M)"},
        {1500000, "(1.50M)"},
        {2345678901, "(2345.68M)"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(PreviewMoreView::cacheSizeText(bytes), text) << bytes;
}

// Only a.json, b.png and c.png count: 100 + 20 + 3 = 123. Each hidden file or folder has a large
// size of its own, so counting one by mistake shows at once. A followed file link would add 100
// and a followed folder link 23.
TEST_F(PreviewMoreViewTest, DirectorySizeCountsVisibleRegularFilesOnly) {
    testing_support::TempDir dir;
    writeBytes(dir.path() / "a.json", 100);
    writeBytes(dir.path() / "pics" / "b.png", 20);
    writeBytes(dir.path() / "pics" / "deep" / "c.png", 3);
    writeBytes(dir.path() / ".hidden", 1000);
    writeBytes(dir.path() / ".cache" / "d.png", 5000);
    writeBytes(dir.path() / "pics" / ".e", 7000);
    fs::create_directory(dir.path() / "empty");
    fs::create_symlink(dir.path() / "a.json", dir.path() / "link.json");
    fs::create_directory_symlink(dir.path() / "pics", dir.path() / "linked");
    EXPECT_EQ(PreviewMainView::contentSizeOfDirectoryAtURL(dir.path()), 123u);
    // A folder that does not exist, or a path that names a file, has size 0 and is no error.
    EXPECT_EQ(PreviewMainView::contentSizeOfDirectoryAtURL(dir.path() / "missing"), 0u);
    EXPECT_EQ(PreviewMainView::contentSizeOfDirectoryAtURL(dir.path() / "a.json"), 0u);
}

// Sets up folders that belong to the cache and others that do not, then checks that measuring and
// clearing agree on which are which.
TEST_F(PreviewMoreViewTest, CacheSizeCountsEachAppDirectoryOnceAndClearingRemovesFilesAndMarks) {
    writeBytes(documents() / "100001" / "clientBase.json", 1500);
    writeBytes(documents() / "100002" / "page_1.json", 100);
    // This id is in neither the user's list nor the history written below, yet its folder is
    // counted and cleared with the others.
    writeBytes(documents() / "99999" / "page_t.json", 300);
    writeBytes(documents() / "555" / "page_2.json", 200);
    writeBytes(documents() / "777" / "kept.json", 4000);      // a plain scan entry's id: not an app
    writeBytes(documents() / "888" / "kept.json", 8000);      // nobody's app
    writeBytes(home.path() / "outside" / "kept.json", 9000);  // named by a history id "../outside"
    // Type "1" makes an entry count as an app. So 555 is included and 777, of type "0", is not.
    // The last two ids are not plain folder names: they would lead out of the documents folder or
    // to that folder itself.
    writeHistory({{"1", "100001"}, {"1", "555"}, {"0", "777"}, {"1", "../outside"}, {"1", ""}});
    for (const char* id : {"100001", "100002", "555"}) {
        defaults().setObject("YES", AppState::shared().initFlagKey(id));
        defaults().setObject("2026-01-01 00:00:00", PreviewKeys::updateTimeKey(id));
    }
    // One detail entry for an app that gets cleared and one for an id that does not, to show that
    // clearing takes away the first alone.
    defaults().setObject(ns::Value(ns::Dictionary{{"id", "555"}}), PreviewKeys::previewDetailKey("555"));
    defaults().setObject(ns::Value(ns::Dictionary{{"id", "777"}}), PreviewKeys::previewDetailKey("777"));

    auto more = openMore();
    ASSERT_TRUE(more);
    // 1500 + 100 + 300 + 200 = 2100. Counting 100001 twice, once from the list and once from the
    // history, would give 3600.
    EXPECT_EQ(list->contentSizeOfCache(), 2100u) << "100001 is listed and scanned: counted once";
    // 2100 bytes are 2.1 K, rounded to 2.
    EXPECT_EQ(more->cacheSizeLabel()->text(), "(2K)");

    tapRow(*more, PreviewMoreView::kClearRow);
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "确定清除缓存？");
    EXPECT_EQ(alert->alertMessage(), "");
    // Cancelling must leave the files alone, so the same dialog is opened a second time for the
    // real clearing.
    ASSERT_TRUE(alert->chooseButton("取消"));
    loop().drain();
    EXPECT_TRUE(fs::exists(documents() / "100001"));

    tapRow(*more, PreviewMoreView::kClearRow);
    ASSERT_TRUE(visibleAlert());
    ASSERT_TRUE(visibleAlert()->chooseButton("确定"));
    loop().drain();
    EXPECT_TRUE(shows("清除缓存成功！"));
    // Nothing is left to count, and a size of 0 is shown as empty text.
    EXPECT_EQ(more->cacheSizeLabel()->text(), "");
    for (const char* gone : {"100001", "100002", "99999", "555"})
        EXPECT_FALSE(fs::exists(documents() / gone)) << gone;
    for (const char* kept : {"777", "888"}) EXPECT_TRUE(fs::exists(documents() / kept)) << kept;
    EXPECT_TRUE(fs::exists(home.path() / "outside" / "kept.json"));
    // The scan history and the cached list also lie in the documents folder but are not app
    // folders, so they survive.
    EXPECT_TRUE(fs::exists(documents() / PreviewKeys::kScanHistoryFile));
    EXPECT_TRUE(fs::exists(documents() / list->cacheFileName()));
    for (const char* id : {"100001", "100002", "555"}) {
        // The marks were stored as strings. With them gone, a cleared app no longer counts as set
        // up or as opened at some time.
        EXPECT_FALSE(defaults().objectForKey(AppState::shared().initFlagKey(id)).isString()) << id;
        EXPECT_FALSE(defaults().objectForKey(PreviewKeys::updateTimeKey(id)).isString()) << id;
    }
    EXPECT_TRUE(defaults().objectForKey(PreviewKeys::previewDetailKey("555")).isMissing());
    EXPECT_FALSE(defaults().objectForKey(PreviewKeys::previewDetailKey("777")).isMissing());

    // Nothing left: a toast and no dialog.
    advance(2);
    loop().drain();
    tapRow(*more, PreviewMoreView::kClearRow);
    // The last alert may be gone or still be there but dismissed, so both the pointer and its
    // visibility are looked at.
    EXPECT_FALSE(visibleAlert() && visibleAlert()->isVisible());
    EXPECT_TRUE(shows("没有缓存需要清理！"));
}

TEST_F(PreviewMoreViewTest, AFailedRemovalStillRemovesTheRestAndShowsTheSizeLeft) {
    // 1200 + 100 + 300 = 1600 bytes, shown as 2K. The file that cannot go lies in the first listed
    // app, so stopping at the first failure would leave the other folders behind.
    writeBytes(documents() / "100001" / "stuck" / "page.json", 1200);
    writeBytes(documents() / "100002" / "page.json", 100);
    writeBytes(documents() / "99999" / "page.json", 300);
    // Made after the files are written, as its folder is locked from here on. It is destroyed at
    // the end of the test body, so the folder can be removed again by the time TearDown() runs.
    Unremovable stuck(documents() / "100001" / "stuck" / "page.json");
    if (!stuck.ok()) GTEST_SKIP() << "no way to make a file unremovable here";

    auto more = openMore();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->cacheSizeLabel()->text(), "(2K)");
    // Called directly first, to check the returned value and the toast. The dialog below then
    // takes the way that also refreshes the label.
    EXPECT_FALSE(list->clearCache());
    loop().drain();
    EXPECT_TRUE(shows("清除缓存失败！"));
    EXPECT_FALSE(fs::exists(documents() / "100002"));
    EXPECT_FALSE(fs::exists(documents() / "99999"));

    // Through the dialog, the label shows what is left.
    advance(2);
    loop().drain();
    tapRow(*more, PreviewMoreView::kClearRow);
    ASSERT_TRUE(visibleAlert());
    ASSERT_TRUE(visibleAlert()->chooseButton("确定"));
    loop().drain();
    // The 1200 bytes that could not be removed are 1.2 K, rounded to 1.
    EXPECT_EQ(more->cacheSizeLabel()->text(), "(1K)");
}

TEST_F(PreviewMoreViewTest, ThePushSwitchStoresTheChoiceOfItsUserAndReportsIt) {
    auto more = openMore();
    ASSERT_TRUE(more);
    // The key ends in the user id, which keeps each user's choice apart on the same device.
    const std::string key = std::string("preViewPushStatusUserDefaults7");
    EXPECT_TRUE(more->pushStatus()) << "a user who never chose has push on";
    EXPECT_EQ(pictureName(more->pushButton()->image()), "sys_pre_pushon@2x.png");

    // YES is push on, sent as status "1".
    struct Step {
        bool on;
        const char* picture;
        std::vector<std::string> sent;
    } steps[] = {{false, "sys_pre_pushoff@2x.png", {"0"}}, {true, "sys_pre_pushon@2x.png", {"1"}}};
    for (const auto& step : steps) {
        server.clearRequests();
        ASSERT_TRUE(ui::EventInjector(window).tapView(more->pushButton()));
        settle();
        EXPECT_EQ(more->pushStatus(), step.on);
        EXPECT_EQ(defaults().boolForKey(key), step.on);
        // Reading a bool from a key that does not exist gives false as well, so the type shows
        // that the choice was really stored.
        EXPECT_TRUE(defaults().objectForKey(key).isBoolean());
        EXPECT_EQ(pictureName(more->pushButton()->image()), step.picture);
        EXPECT_EQ(pushStatuses(), step.sent);
    }
    auto reports = pushReports();
    // The log was cleared before each tap, so this is the report of the second step alone.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["userId"], "7");
    // The platform gets 71 characters of the stored text, starting after its first one, not the
    // text as it is stored.
    EXPECT_EQ(reports[0]["token"], token.substr(1, 71));

    // A refused report changes nothing of the choice; the next one tries again.
    server.setFault("push.ws", "updatePushRecordStatus", {Fault::Kind::Http500, 0});
    ASSERT_TRUE(ui::EventInjector(window).tapView(more->pushButton()));
    settle();
    // The choice is stored although the report failed. It is the list, on its next showing, that
    // finds it undelivered and sends it.
    EXPECT_FALSE(defaults().boolForKey(key));
    server.clearFaults();
    server.clearRequests();
    nav->popViewController(false);  // the list reports the stored choice when it shows again
    settle();
    EXPECT_EQ(pushStatuses(), std::vector<std::string>{"0"});

    // Another platform user starts with push on; his screen reads his own key.
    signIn("8");
    auto other = openMore();
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->pushStatus());
    EXPECT_EQ(pictureName(other->pushButton()->image()), "sys_pre_pushon@2x.png");
}

TEST_F(PreviewMoreViewTest, WithoutADeviceTokenTheSwitchOnlyStoresTheChoice) {
    // Removed before the list opens, so neither the list nor the switch has a token to report
    // with.
    defaults().removeObjectForKey("deviceTokenUserDefaults");
    auto more = openMore();
    ASSERT_TRUE(more);
    server.clearRequests();
    ASSERT_TRUE(ui::EventInjector(window).tapView(more->pushButton()));
    settle();
    EXPECT_FALSE(defaults().boolForKey(std::string("preViewPushStatusUserDefaults7")));
    // Tells a stored "off" from a choice never made, which boolForKey() alone cannot do.
    EXPECT_TRUE(defaults().objectForKey(std::string("preViewPushStatusUserDefaults7")).isBoolean());
    EXPECT_TRUE(pushReports().empty());
}

// Six outcomes of one confirmed log-out. The session ends when the platform accepts, or when there
// is no token or no user to report for; otherwise the user stays signed in on the More screen and
// is told why.
TEST_F(PreviewMoreViewTest, LogOutEndsTheSessionOnlyWhenThePlatformAcceptsOrNothingCanBeReported) {
    enum class Platform { Accepts, Refuses, Garbage, Unreachable, NoToken, NoUser };
    struct Case {
        Platform platform;
        const char* toast;  // nullptr: none
        bool ended;
        size_t reports;
    } cases[] = {
        {Platform::Accepts, "注销成功！", true, 1},  {Platform::Refuses, "注销失败！", false, 1},
        {Platform::Garbage, "注销失败！", false, 1}, {Platform::Unreachable, "网络连接失败！", false, 1},
        {Platform::NoToken, nullptr, true, 0},       {Platform::NoUser, nullptr, true, 0},
    };
    // Written by the test and read by the server's handler, which runs while the test goes on,
    // hence atomic.
    std::atomic<bool> refuse = false;
    // One handler serves all the cases. Garbage and Unreachable lay a fault over it, which
    // clearFaults() takes off at the start of the next round.
    server.registerMethod(
        "push.ws", "updatePushRecordStatus",
        [&refuse](const nlohmann::json&, platform_server::MethodContext&) {
            return nlohmann::json{{"retFlag", !refuse}, {"retMsg", refuse ? "拒绝" : "成功"}};
        });
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // The user id "0" stands for nobody signed in, so there is no one to report for.
        signIn(c.platform == Platform::NoUser ? "0" : "7");
        // The token is stored or removed in every round, so that a removal does not carry over
        // into later cases.
        if (c.platform == Platform::NoToken)
            defaults().removeObjectForKey("deviceTokenUserDefaults");
        else
            defaults().setObject(token, "deviceTokenUserDefaults");
        server.clearFaults();
        refuse = c.platform == Platform::Refuses;
        if (c.platform == Platform::Garbage)
            server.setFault("push.ws", "updatePushRecordStatus", {Fault::Kind::Garbage, 0});
        if (c.platform == Platform::Unreachable)
            server.setFault("push.ws", "updatePushRecordStatus", {Fault::Kind::Drop, 0});

        auto more = openMore();
        ASSERT_TRUE(more);
        // Opening the screen may have made the list report push on. Clearing here leaves the
        // log-out's own report to be counted.
        server.clearRequests();
        tapRow(*more, PreviewMoreView::kUserRow);
        auto alert = visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertTitle(), "是否退出当前账号重新登录？");
        ASSERT_TRUE(alert->chooseButton("确定"));
        settle();
        if (c.toast) {
            EXPECT_TRUE(shows(c.toast));
        }
        // Checks that no other log-out toast is on show, so a wrong message next to the right one
        // is also caught.
        for (const char* other : {"注销成功！", "注销失败！", "网络连接失败！"})
            if (!c.toast || std::string(c.toast) != other) {
                EXPECT_FALSE(shows(other)) << other;
            }
        EXPECT_FALSE(more->dicView()->isAnimating());
        EXPECT_EQ(pushReports().size(), c.reports);
        if (c.reports == 1) {
            EXPECT_EQ(pushStatuses(), std::vector<std::string>{"0"}) << "log-out turns push off";
        }
        // The stored session is what keeps a user signed in, so its absence marks the end of the
        // session.
        EXPECT_EQ(defaults().objectForKey(PreviewKeys::kLoginUserDefaults).isMissing(), c.ended);
        // An ended session goes all the way down to the bottom screen, past the list. The cast
        // gives both branches of the expression the same pointer type.
        EXPECT_EQ(nav->topViewController(),
                  c.ended ? bottom : std::static_pointer_cast<ui::ViewController>(more));

        // Back to a clean stack for the next case.
        nav->popToRootViewController(false);
        settle();
        advance(2);
        loop().drain();
    }
}

// The member asked to log out: the platform's answer ends the session even when he has left the
// screen meanwhile, and tells him so.
TEST_F(PreviewMoreViewTest, AScreenLeftDuringItsLogOutReportIsLetGoAndTheLogOutStillEnds) {
    auto more = openMore();
    ASSERT_TRUE(more);
    server.clearRequests();
    server.setFault("push.ws", "updatePushRecordStatus", {Fault::Kind::Hold, 0});
    tapRow(*more, PreviewMoreView::kUserRow);
    ASSERT_TRUE(visibleAlert());
    ASSERT_TRUE(visibleAlert()->chooseButton("确定"));
    // Waits until the server holds the report. Leaving earlier could let the test pass without a
    // log-out under way.
    ASSERT_TRUE(runUntilServer([&] { return received("updatePushRecordStatus"); }));
    auto weak = leave(more);
    // The weak pointer can expire only if no task of the log-out holds a strong one to the screen.
    EXPECT_TRUE(weak.expired()) << "no worker keeps the screen";
    releaseAndSettle();
    EXPECT_TRUE(shows("注销成功！"));
    EXPECT_TRUE(defaults().objectForKey(PreviewKeys::kLoginUserDefaults).isMissing());
}

TEST_F(PreviewMoreViewTest, LogOutForgetsThePasswordAndLetsTheNextSignInReportItsSwitch) {
    // Stores a name and a password, so that there is something for the log-out to forget.
    PreViewLoginView::rememberSignIn("chayu_maker", "secret123");
    auto more = openMore();
    ASSERT_TRUE(more);
    EXPECT_EQ(pushStatuses(), std::vector<std::string>{"1"}) << "the list reported push on";

    tapRow(*more, PreviewMoreView::kUserRow);
    ASSERT_TRUE(visibleAlert());
    ASSERT_TRUE(visibleAlert()->chooseButton("确定"));
    settle();
    ASSERT_TRUE(defaults().objectForKey(PreviewKeys::kLoginUserDefaults).isMissing());
    // The whole dictionary is compared: the name stays for the next sign-in and no other key is
    // left beside it.
    EXPECT_EQ(PreViewLoginView::rememberedSignIn(), ns::Value(ns::Dictionary{{"userName", "chayu_maker"}}));
    EXPECT_FALSE(ui::Keychain::passwordForService(PreviewKeys::kPasswordService, "chayu_maker"));

    // The log-out told the platform to stop; the same user signing in again with push on must
    // tell it to deliver again.
    signIn("7");
    server.clearRequests();
    auto again = std::make_shared<PreviewMainView>();
    again->setUserId("7");
    nav->pushViewController(again, false);
    settle();
    // The last status the list sent was also "1", and a repeated status is normally not sent. If
    // the log-out did not clear that memory, nothing would go out here and the platform would keep
    // push off for this user.
    EXPECT_EQ(pushStatuses(), std::vector<std::string>{"1"});
    // Checks the platform's side as well: a single row for the user, switched on again.
    auto rows = server.database().query("SELECT status FROM push_tokens WHERE userId = 7");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["status"], 1);
}

TEST_F(PreviewMoreViewTest, TheVersionRowOffersOnlyAKnownNewerVersion) {
    auto current = openMore();
    ASSERT_TRUE(current);
    // No version news has been set on the sign-in object, so there is no mark and the row answers
    // with a toast instead of a dialog.
    EXPECT_TRUE(current->theNewImageView()->isHidden());
    tapRow(*current, PreviewMoreView::kVersionRow);
    EXPECT_TRUE(shows("当前版本为最新版本！"));
    EXPECT_FALSE(visibleAlert() && visibleAlert()->isVisible());
    nav->popToRootViewController(false);
    settle();
    advance(2);  // the toast goes
    loop().drain();

    // Confirming opens the address given by the news, be it https or plain http. Cancelling opens
    // nothing.
    struct Case {
        const char* url;
        const char* button;
        bool opened;
    } cases[] = {
        {"https://lumora.test/preview/ios", "确定", true},
        {"https://lumora.test/preview/ios", "取消", false},
        {"http://127.0.0.1:1/preview/ios", "确定", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + c.button);
        // The record of opened addresses belongs to the shared application and grows from case to
        // case, so growth is checked, not the total.
        const size_t openedBefore = ui::Application::shared().openedURLs().size();
        // Set before openMore(), as the screen must have the news when it is opened to show its
        // mark.
        login->setVersionDict(ns::Value(ns::Dictionary{
            {"retFlag", true}, {"verCode", "9"}, {"verTxt", "新版本上线"}, {"verUrl", c.url}}));
        auto more = openMore();
        ASSERT_TRUE(more);
        EXPECT_FALSE(more->theNewImageView()->isHidden());
        tapRow(*more, PreviewMoreView::kVersionRow);
        auto alert = visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertTitle(), "提示");
        EXPECT_EQ(alert->alertMessage(), "新版本上线");
        EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
        ASSERT_TRUE(alert->chooseButton(c.button));
        loop().drain();
        const auto& opened = ui::Application::shared().openedURLs();
        // Stops the test when the count is wrong, so back() below is not called on an empty list.
        ASSERT_EQ(opened.size(), openedBefore + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(opened.back(), c.url);
        }
        nav->popToRootViewController(false);
        settle();
    }
}

TEST_F(PreviewMoreViewTest, TheAboutRowShowsThePlatformsPageAndItsBackButtonReturns) {
    auto more = openMore();
    ASSERT_TRUE(more);
    tapRow(*more, PreviewMoreView::kAboutRow);
    settle();
    auto about = std::dynamic_pointer_cast<PreviewAboutView>(nav->topViewController());
    ASSERT_TRUE(about);
    const std::string url = server.baseUrl() + "/preview/index.html";
    EXPECT_EQ(about->aboutUrl(), url);
    EXPECT_EQ(about->webView()->loadedURLs(), std::vector<std::string>{url});
    // The page begins under the 44 point bar and fills the rest of the 548 points, which leaves
    // 504.
    EXPECT_EQ(about->webView()->frame(), (ui::Rect{0, 44, 320, 548 - 44}));
    EXPECT_TRUE(shows("关于Lumora助手"));

    // The web view's record proves which address was loaded but not what is there, so the page is
    // fetched separately and its title checked.
    net::HttpRequest request;
    request.url = url;
    auto page = net::HttpClient::send(request);
    ASSERT_TRUE(page.completed()) << page.failure;
    EXPECT_EQ(page.response->status, 200);
    EXPECT_NE(page.response->body.find("<title>关于Lumora助手</title>"), std::string::npos);

    // Back: the More screen shows again and measures the cache once more.
    writeBytes(documents() / "100001" / "clientBase.json", 5000);
    ASSERT_TRUE(ui::EventInjector(window).tap({22, 42}));
    settle();
    EXPECT_EQ(nav->topViewController(), more);
    EXPECT_EQ(more->cacheSizeLabel()->text(), "(5K)");
}

// Opens the screen by a tap in the window instead of calling moreBtn() as openMore() does, which
// also checks that the button is wired up and within reach.
TEST_F(PreviewMoreViewTest, TheListsMoreButtonOpensTheScreenForTheSessionUser) {
    list = std::make_shared<PreviewMainView>();
    list->setUserId("7");
    list->setLoginView(login);
    nav->pushViewController(list, false);
    settle();
    ASSERT_TRUE(ui::EventInjector(window).tap({298, 42}));
    settle();
    auto more = std::dynamic_pointer_cast<PreviewMoreView>(nav->topViewController());
    ASSERT_TRUE(more);
    // Name and picture address come from the stored session, not from a request for them.
    EXPECT_EQ(more->userName(), "chayu_maker");
    EXPECT_EQ(more->userPicUrl(), server.baseUrl() + "head.png");
    EXPECT_TRUE(shows("chayu_maker"));
    for (const char* text : {"更多", "关于Lumora助手", "应用版本", "v2.0", "清除缓存", "接收消息通知"})
        EXPECT_TRUE(shows(text)) << text;

    // Its back button returns to the list.
    ASSERT_TRUE(ui::EventInjector(window).tap({22, 42}));
    settle();
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(PreviewMoreViewTest, TheUserPictureReplacesItsPlaceholderWhenItArrives) {
    const auto file = server.filesDir() / "head.png";
    // The width of 64 identifies the fetched picture.
    auto png = ui::imagePNGRepresentation(*ui::Image::imageWithColor(ui::Color::whiteColor(), {64, 64}));
    ASSERT_TRUE(png);
    ASSERT_TRUE(ns::FileManager::writeFileAtomically(file, *png));
    struct Case {
        bool served;
        const char* shown;
    } cases[] = {{false, "sys_pre_moreheaddefault@2x.png"}, {true, ""}};
    // The failing case comes first, while no fetched copy of the picture can be around to replace
    // the placeholder.
    for (const auto& c : cases) {
        if (!c.served) server.setFault("files", "/head.png", {Fault::Kind::Http500, 0});
        auto more = openMore();
        ASSERT_TRUE(more);
        settle();
        auto image = more->userPicView()->image();
        ASSERT_TRUE(image);
        if (c.served)
            EXPECT_EQ(image->pixelWidth(), 64);
        else
            EXPECT_EQ(pictureName(image), c.shown);
        server.clearFaults();
        nav->popToRootViewController(false);
        settle();
    }
}

TEST_F(PreviewMoreViewTest, LayoutAndSnapshot) {
    // Text is measured with a real font engine here, as the layout is checked and drawn to a
    // picture.
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    writeBytes(documents() / "100001" / "clientBase.json", 1500000);
    // Has neither retFlag nor verCode: a text and an address are enough for the mark of a new
    // version to show.
    login->setVersionDict(
        ns::Value(ns::Dictionary{{"verTxt", "新版本"}, {"verUrl", "https://lumora.test/x"}}));
    auto more = openMore();
    ASSERT_TRUE(more);
    const auto scroll = more->scrollView();
    EXPECT_EQ(scroll->frame(), (ui::Rect{0, 44, 320, 504}));
    // One point taller than the 504 of the frame, so there is something to scroll even though all
    // the rows fit.
    EXPECT_EQ(scroll->contentSize(), (ui::Size{320, 505}));
    // Frames are relative to the box that holds the row. Three rows of 44 points stack at 0, 44
    // and 88; the user row starts at 0 again because it sits in a box of its own.
    const std::pair<int, ui::Rect> rows[] = {
        {PreviewMoreView::kAboutRow, {0, 0, 304, 44}},
        {PreviewMoreView::kVersionRow, {0, 44, 304, 44}},
        {PreviewMoreView::kClearRow, {0, 88, 304, 44}},
        {PreviewMoreView::kUserRow, {0, 0, 304, 44}},
    };
    for (const auto& [tag, frame] : rows) {
        auto row = scroll->viewWithTag(tag);
        ASSERT_TRUE(row) << tag;
        EXPECT_EQ(row->frame(), frame) << tag;
    }
    EXPECT_EQ(scroll->viewWithTag(PreviewMoreView::kUserRow)->superview()->frame(),
              (ui::Rect{8, 330, 304, 44}));
    EXPECT_EQ(more->cacheSizeLabel()->frame(), (ui::Rect{82, 0, 100, 44}));
    // 1500000 bytes are above the bound of one million, so the size is given in M with two
    // decimals.
    EXPECT_EQ(more->cacheSizeLabel()->text(), "(1.50M)");
    EXPECT_EQ(more->pushButton()->frame(), (ui::Rect{245, 4, 39, 36}));
    EXPECT_FALSE(more->theNewImageView()->isHidden());
    EXPECT_EQ(more->theNewImageView()->frame(), (ui::Rect{122, 14, 30, 16}));
    settle();
    // The picture is written for people to look at. The test checks that writing works and
    // compares it with nothing.
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "preview-more-screen.png"));
}

}  // namespace
