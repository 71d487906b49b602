// The status check, the software check and the location report against the stand-in platform.
#include <sqlite3.h>

#include <fstream>
#include <thread>

#include "Classes/Config/ClientBaseJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/WapMoveView.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/SDK/TencentOAuth.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/Shell/ChecksTestSupport.h"

namespace shell_test {
namespace {

using json = nlohmann::json;
using Entries = std::vector<std::string>;

// Eight groups of eight digits and seven spaces make 71 characters between the angle brackets. The
// check is expected to send just those, as substr(1, 71) does: brackets dropped, spaces kept.
const std::string kTokenText = "<0a1b2c3d 4e5f6071 8293a4b5 c6d7e8f9 00112233 44556677 8899aabb ccddeeff>";

// Puts the app-wide state into a known shape, runs one check against the local server and compares
// three things: the request sent, the state and saved defaults afterwards, and the app's database.
// The state lives in shared objects, so a test that loops over cases has to reset whatever an
// earlier case may have changed.
class BackgroundChecksTest : public ServerShellTest {
protected:
    void SetUp() override {
        ServerShellTest::SetUp();
        auto& app = AppState::shared();
        // These values come back in the expectations: the flag and the date form the update time's
        // key, verCode is reported by the software check, and unqueSN ends up as the imei of the
        // location report.
        app.myCilentFlag = "10001";
        app.verCode = "100004";
        app.clientUpDateTime = "20150101";
        app.unqueSN = "DEVICE-1";
        app.clientResourcesDir = (ns::Sandbox::documents() / "10001").string();
        // The database and the member's picture are written into this directory by the helpers,
        // which do not create it themselves.
        fs::create_directories(app.clientResourcesDir);
        root = std::make_shared<RootController>();
        // The SDK records are shared by the whole process. They are emptied so that a test counts
        // only the registrations it caused.
        WXApi::registrations().clear();
        WeiboSDK::registrations().clear();
        TencentOAuth::creations().clear();
    }

    ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }
    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    AppState& state() { return AppState::shared(); }

    // Runs a check on a worker, as the app's start does, and applies what it hands back.
    void run(void (*check)()) {
        // The check takes no object, so it must be a static member. Joining waits until the worker
        // has sent its call and queued its results; draining then applies them on this thread.
        // Without the drain the state would still be the old one.
        loop().detach([check] { check(); });
        loop().joinWorkers();
        loop().drain();
    }

    void signIn(const std::string& userId) {
        ns::Value record;
        record.set("userId", userId);
        record.set("nickName", "member" + userId);
        // restore() reads the saved record back into the app state, so it has to follow the write.
        // Signing in "12" gives userId "12" and userName "member12".
        defaults().setObject(record, MemberSession::kDefaultsKey);
        MemberSession::restore();
        // The member's picture has to disappear together with a dropped session, so there must be
        // one to delete.
        std::ofstream(fs::path(state().clientResourcesDir) / "headFace") << "picture";
    }

    // data.sqlite3 of the app with the periods of use (start, end).
    void writePeriods(const std::vector<std::pair<std::string, std::string>>& periods) {
        sqlite3* db = nullptr;
        // Opening creates the file when it is missing. An empty list of periods therefore still
        // leaves a database with an empty table, which is a different case from no database at
        // all.
        ASSERT_EQ(sqlite3_open((fs::path(state().clientResourcesDir) / "data.sqlite3").c_str(), &db),
                  SQLITE_OK);
        // The tables are made with the controller's own statements, so the test cannot drift away
        // from the columns the app uses.
        for (const auto& statement : RootController::tableStatements())
            ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // An end of "0" stands for a period that is still running; the software check must neither
        // report nor delete it.
        for (const auto& [start, end] : periods) {
            const std::string sql =
                "INSERT INTO TBL_STAT (STARTTIME, ENDTIME) VALUES ('" + start + "', '" + end + "')";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }
    std::vector<std::string> periodStarts() {
        std::vector<std::string> starts;
        sqlite3* db = nullptr;
        // This would create a missing database as well, so callers must ask only when they have
        // written one.
        sqlite3_open((fs::path(state().clientResourcesDir) / "data.sqlite3").c_str(), &db);
        // SQLite takes a plain C callback, so the lambda captures nothing and gets the vector
        // through the void pointer. Returning 0 lets the query go on to the next row.
        sqlite3_exec(
            db, "SELECT STARTTIME FROM TBL_STAT ORDER BY FID",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
                return 0;
            },
            &starts, nullptr);
        sqlite3_close(db);
        return starts;
    }

    // The software check answered with this reply instead of the seeded settings.
    void answerCheckWith(const json& reply) {
        // The handler keeps its own copy of the reply, because it is called long after this
        // function has returned.
        server.registerMethod("software.ws", "check",
                              [reply](const json&, platform_server::MethodContext&) { return reply; });
    }

    // The recommendation button as the page makes it: badge picture (tag 1) and label (tag 2).
    std::shared_ptr<ui::Button> addRecommendButton() {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        auto badge = ui::ImageView::create({13, -9, 24, 24});
        badge->setTag(1);
        auto label = ui::Label::create({13, -9, 24, 24});
        label->setTag(2);
        button->addSubview(badge);
        button->addSubview(label);
        // The check reaches the button through the app delegate, so this assignment is what
        // connects the two.
        app().recommendBtn = button;
        return button;
    }

    std::shared_ptr<RootController> root;
};

TEST_F(BackgroundChecksTest, StatusCheckSendsTheMemberAndDropsAnInvalidSession) {
    struct Case {
        const char* name;
        std::string appId, member;
        // The whole request is compared. Without a member there must be no id in it, and the ids
        // go out as numbers although the settings and the session hold them as text.
        json request;
        bool smsEnabled, picEnabled, dropped;
    } cases[] = {
        {"no member", "10001", "", {{"appId", 10001}}, true, false, false},
        {"valid member", "10001", "12", {{"appId", 10001}, {"id", 12}}, true, false, false},
        {"disabled member", "10001", "13", {{"appId", 10001}, {"id", 13}}, true, false, true},
        {"member of another app", "10002", "12", {{"appId", 10002}, {"id", 12}}, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the record and then restoring empties the session, so the member of the case
        // before is not sent again in this one.
        defaults().removeObjectForKey(MemberSession::kDefaultsKey);
        MemberSession::restore();
        if (!c.member.empty()) signIn(c.member);
        ServiceSettings settings = ServiceSettings::current();
        settings.appId = c.appId;
        ServiceSettings::set(settings);
        // Both switches start as the opposite of what is expected, so they can come out right only
        // if the check has set them.
        state().smsEnabled = !c.smsEnabled;
        state().picEnabled = !c.picEnabled;

        run(&RootController::checkAppStateWS);
        EXPECT_EQ(lastCall("checkAppState"), c.request);
        EXPECT_EQ(state().smsEnabled, c.smsEnabled);
        EXPECT_EQ(state().picEnabled, c.picEnabled);
        // The remaining checks concern the session, and this case never had one.
        if (c.member.empty()) continue;
        EXPECT_EQ(state().userId, c.dropped ? "" : c.member);
        EXPECT_EQ(state().userName, c.dropped ? "" : "member" + c.member);
        // A dropped session has to vanish in three places: the app state, the saved record and the
        // picture. If the record stayed, the next restore() would sign the member in again.
        EXPECT_EQ(defaults().objectForKey(MemberSession::kDefaultsKey).isMissing(), c.dropped);
        EXPECT_EQ(fs::exists(fs::path(state().clientResourcesDir) / "headFace"), !c.dropped);
    }
}

TEST_F(BackgroundChecksTest, StatusCheckReadsNumbersOrTextsAndIgnoresFailedReplies) {
    // Replies may carry numbers as texts. A smsEnabled of 1 switches sms off and a negative
    // memberStatus drops the member, but only when retFlag accepts the reply. The refused case
    // also carries smsEnabled 1, and sms staying on shows that it was not applied.
    struct Case {
        const char* name;
        json reply;  // null: the server fails the call
        bool smsEnabled, dropped;
    } cases[] = {
        {"texts",
         {{"retFlag", true}, {"smsEnabled", "2"}, {"picEnabled", "1"}, {"memberStatus", "0"}},
         true,
         false},
        {"sms off, negative status",
         {{"retFlag", "1"}, {"smsEnabled", 1}, {"memberStatus", -1}},
         false,
         true},
        {"refused", {{"retFlag", false}, {"smsEnabled", 1}, {"memberStatus", 1}}, true, false},
        {"not an object", json::array({1, 2}), true, false},
        {"server error", nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn("12");
        // Sms starts switched on, so a reply that must be ignored shows itself by leaving it on.
        state().smsEnabled = true;
        // A fault would answer in place of the registered method, so none may be left when a case
        // registers its reply.
        server.clearFaults();
        if (c.reply.is_null()) {
            server.setFault("sms.ws", "checkAppState", {platform_server::Fault::Kind::Http500});
        } else {
            server.registerMethod("sms.ws", "checkAppState",
                                  [r = c.reply](const json&, platform_server::MethodContext&) { return r; });
        }
        run(&RootController::checkAppStateWS);
        EXPECT_EQ(state().smsEnabled, c.smsEnabled);
        EXPECT_EQ(state().userId, c.dropped ? "" : "12");
    }
}

// What a worker learns reaches the app-wide state only through the main thread.
TEST_F(BackgroundChecksTest, StatusCheckResultsWaitForTheMainThread) {
    signIn("13");
    // A bare thread is used instead of run(), because run() drains at once and would hide the
    // moment this test is about.
    std::thread worker([r = root] { r->checkAppStateWS(); });
    worker.join();
    // The call has been made and answered by now, yet the state below is still the old one. Member
    // 13 is dropped only by the drain.
    EXPECT_EQ(callCount("checkAppState"), 1u);
    EXPECT_FALSE(state().smsEnabled);
    EXPECT_EQ(state().userId, "13");
    loop().drain();
    EXPECT_TRUE(state().smsEnabled);
    EXPECT_EQ(state().userId, "");
}

TEST_F(BackgroundChecksTest, SoftwareCheckReportsTheDeviceSettingsAndEndedPeriods) {
    defaults().setObject(ns::Value("2015-01-01 08:00:00"), "update_time_20150101_10001");
    // The saved "YES" is what turns isReg into "1" in the request; without it the check sends "0".
    defaults().setObject(ns::Value("YES"), "registerAppUserDefaults");
    defaults().setObject(ns::Value(kTokenText), "deviceTokenUserDefaults");
    // One period has ended and one is still running, so exactly one may appear in useTime and
    // exactly one must remain in the table.
    writePeriods({{"2015-01-02 10:00:00", "2015-01-02 10:05:00"}, {"2015-01-03 09:00:00", "0"}});
    server.clearRequests();

    loop().detach([r = root] { r->checkThread(); });
    loop().joinWorkers();
    loop().drain();

    // The model is taken from the same source the check uses, so the test does not depend on the
    // machine it runs on.
    const auto device = DeviceHardware::getDeviceAndOSInfo();
    // An ordered object keeps the members as written, while the plain json type sorts them by
    // name. The raw request text is parsed the same way below, so that comparing the dumps also
    // compares the order.
    const nlohmann::ordered_json expected = {
        {"updateTime", "2015-01-01 08:00:00"},
        {"osname", "iPhone OS"},
        {"osversion", "8.1"},
        {"phoneModel", device[5]},
        {"number", ""},
        {"isReg", "1"},
        {"type", "0"},
        {"verCode", "100004"},
        {"useTime", nlohmann::ordered_json::array(
                        {{{"startTime", "2015-01-02 10:00:00"}, {"endTime", "2015-01-02 10:05:00"}}})},
        {"marketType", "2"},
        {"deviceToken", kTokenText.substr(1, 71)},
    };
    auto request = lastCallText("check");
    ASSERT_TRUE(request);
    EXPECT_EQ(nlohmann::ordered_json::parse(*request).dump(), expected.dump()) << "members and their order";
    EXPECT_EQ(periodStarts(), Entries{"2015-01-03 09:00:00"}) << "only the reported period is deleted";
}

// A missing database or an empty table leaves useTime out altogether, while a table holding only a
// running period sends an empty list. Reported periods are deleted only when retFlag is 1: the
// text "yes" counts as true elsewhere but keeps them here, so they can be sent again.
TEST_F(BackgroundChecksTest, SoftwareCheckSendsPeriodsOnlyWhenTheTableHasRows) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::pair<std::string, std::string>>> periods;  // none: no database
        std::optional<size_t> useTime;                                            // none: no member
        json reply;
        Entries left;
    } cases[] = {
        {"no database", std::nullopt, std::nullopt, {{"retFlag", 1}}, {}},
        {"empty table",
         std::vector<std::pair<std::string, std::string>>{},
         std::nullopt,
         {{"retFlag", 1}},
         {}},
        {"a running period",
         std::vector<std::pair<std::string, std::string>>{{"s1", "0"}},
         0u,
         {{"retFlag", 1}},
         {"s1"}},
        {"refused reply keeps the periods",
         std::vector<std::pair<std::string, std::string>>{{"s1", "e01"}},
         1u,
         {{"retFlag", false}},
         {"s1"}},
        {"retFlag true but not 1 keeps them",
         std::vector<std::pair<std::string, std::string>>{{"s1", "e01"}},
         1u,
         {{"retFlag", "yes"}},
         {"s1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before would otherwise turn "no database" into a database with
        // rows.
        fs::remove(fs::path(state().clientResourcesDir) / "data.sqlite3");
        if (c.periods) writePeriods(*c.periods);
        answerCheckWith(c.reply);
        run(&RootController::checkThread);
        auto request = lastCall("check");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->contains("useTime"), c.useTime.has_value());
        if (c.useTime) {
            EXPECT_EQ((*request)["useTime"].size(), *c.useTime);
        }
        EXPECT_EQ((*request)["deviceToken"], "") << "no token saved";
        EXPECT_EQ((*request)["isReg"], "0");
        // Asked only when the case wrote a database, because reading the periods would create the
        // file and spoil the existence check that follows.
        if (c.periods) {
            EXPECT_EQ(periodStarts(), c.left);
        }
        EXPECT_EQ(fs::exists(fs::path(state().clientResourcesDir) / "data.sqlite3"), c.periods.has_value())
            << "the check never creates the database";
    }
}

TEST_F(BackgroundChecksTest, SoftwareCheckAppliesTheAppSettings) {
    // The user has already seen 12 entries. The server reports 15, so adCount, the number of new
    // ones, is 15 - 12 = 3, while adCountNew keeps the full 15.
    defaults().setObject(ns::Value("12"), "recommendAdcountUserDefaults");
    auto button = addRecommendButton();
    run(&RootController::checkThread);

    EXPECT_EQ(app().adCount, "3");
    EXPECT_EQ(app().adCountNew, "15");
    EXPECT_FALSE(button->isHidden()) << "the wall shows";
    EXPECT_FALSE(button->viewWithTag(1)->isHidden());
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(button->viewWithTag(2))->text(), "3");
    EXPECT_EQ(app().advertDict["advertId"].description(), "7");
    EXPECT_EQ(defaults().objectForKey("advertUserDefaults"), app().advertDict);
    EXPECT_EQ(state().copyrightDict["disclaimerDeclare"].description(), "本应用由示例公司提供");
    EXPECT_TRUE(state().copyrightDict["isWall"].boolValue());
    EXPECT_EQ(defaults().objectForKey("copyrightDefaults"), state().copyrightDict);
    // The first answered check saves this, and the second one below therefore reports isReg "1".
    EXPECT_EQ(defaults().stringForKey("registerAppUserDefaults"), "YES");

    EXPECT_EQ(state().qzoneAppID, "100424468");
    ASSERT_TRUE(state().tencentOAuth);
    EXPECT_EQ(TencentOAuth::creations().entries(), Entries{"100424468"});
    EXPECT_EQ(state().weixinAppID, "wxa1b2c3d4e5f60718");
    EXPECT_EQ(WXApi::registrations().entries(), Entries{"wxa1b2c3d4e5f60718"});
    EXPECT_EQ(state().sinaAppID, "2045436852");
    EXPECT_EQ(WeiboSDK::registrations().entries(), Entries{"2045436852"});

    // A second check registers nothing again: the ids are known.
    run(&RootController::checkThread);
    EXPECT_EQ(WXApi::registrations().entries().size(), 1u);
    EXPECT_EQ(defaults().stringForKey("registerAppUserDefaults"), "YES");
    EXPECT_EQ(lastCall("check").value()["isReg"], "1");
}

// The badge shows the count minus what was seen: 15 - 12 = 3 shows "3", 25 - 12 = 13 shows "N"
// because it has two digits, and 12 - 12 = 0 hides picture and label. With nothing saved as seen,
// the whole count of 2 is new.
TEST_F(BackgroundChecksTest, SoftwareCheckBadgeWallAndCopyrightFollowTheReply) {
    struct Case {
        const char* name;
        json reply;
        std::string seen;
        std::string adCount, adCountNew;
        bool badgeShown;
        std::string badge;
        bool buttonHidden;
        std::string storedIsWall;  // empty: no copyright stored
    } cases[] = {
        {"3 new",
         {{"retFlag", 1}, {"adCount", 15}, {"isWall", true}, {"copyright", json::object()}},
         "12",
         "3",
         "15",
         true,
         "3",
         false,
         "1"},
        {"10 or more",
         {{"retFlag", 1}, {"adCount", "25"}, {"isWall", "1"}, {"copyright", json::object()}},
         "12",
         "13",
         "25",
         true,
         "N",
         false,
         "1"},
        {"all seen",
         {{"retFlag", 1}, {"adCount", 12}, {"isWall", true}},
         "12",
         "0",
         "12",
         false,
         "",
         false,
         ""},
        {"no wall flag",
         {{"retFlag", 1}, {"adCount", 2}, {"copyright", {{"isShowMore", true}}}},
         "",
         "2",
         "2",
         true,
         "2",
         true,
         "0"},
        {"no count",
         {{"retFlag", "1"}, {"isWall", false}, {"copyright", json::object()}},
         "",
         "0",
         "",
         false,
         "",
         true,
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().removeObjectForKey("copyrightDefaults");
        // An empty text means that no count was ever saved, so a missing value is stored rather
        // than an empty string.
        defaults().setObject(c.seen.empty() ? ns::Value() : ns::Value(c.seen),
                             "recommendAdcountUserDefaults");
        // Each case gets a new button, so its hidden flags cannot come from the case before.
        auto button = addRecommendButton();
        answerCheckWith(c.reply);
        run(&RootController::checkThread);
        EXPECT_EQ(app().adCount, c.adCount);
        EXPECT_EQ(app().adCountNew, c.adCountNew) << "never \"(null)\"";
        EXPECT_EQ(!button->viewWithTag(2)->isHidden(), c.badgeShown);
        EXPECT_EQ(!button->viewWithTag(1)->isHidden(), c.badgeShown);
        if (c.badgeShown) {
            EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(button->viewWithTag(2))->text(), c.badge);
        }
        EXPECT_EQ(button->isHidden(), c.buttonHidden);
        const ns::Value stored = defaults().objectForKey("copyrightDefaults");
        EXPECT_EQ(stored.isMissing(), c.storedIsWall.empty());
        if (!c.storedIsWall.empty()) {
            EXPECT_EQ(stored["isWall"].description(), c.storedIsWall);
        }
    }
}

TEST_F(BackgroundChecksTest, CopyrightWithoutShowMoreHidesTheMoreButton) {
    const std::pair<json, bool> cases[] = {
        {{{"retFlag", 1}, {"copyright", json::object()}}, true},
        {{{"retFlag", 1}, {"copyright", {{"isShowMore", false}}}}, true},
        {{{"retFlag", 1}, {"copyright", {{"isShowMore", true}}}}, false},
        {{{"retFlag", 1}}, false},  // no copyright object: nothing to read
    };
    for (const auto& [reply, hidden] : cases) {
        SCOPED_TRACE(reply.dump());
        // A new view for each case keeps the hiding done by one reply from showing up in the next.
        app().moreView = WapMoveView::create({0, 0, 36, 36});
        answerCheckWith(reply);
        run(&RootController::checkThread);
        EXPECT_EQ(app().moreView->isHidden(), hidden);
    }
}

// The WeChat id is made by one rule whether it comes from the app's base file or from the check,
// and an id the app already has is not replaced.
TEST_F(BackgroundChecksTest, SdkIdsFollowTheBaseFileRuleAndAreNotReplaced) {
    const fs::path dir = state().clientResourcesDir;
    std::ofstream(dir / "clientBase.json")
        << R"({"name":"x","copyright":{"weixinAppID":"a1b2c3d4e5f60718"}})";
    std::make_shared<ClientBaseJson>()->parserJson("clientBase.json", dir.string());
    // The file holds a1b2c3d4e5f60718, while the seeded check yields wxa1b2c3d4e5f60718. The two
    // can be equal below only if reading the base file puts wx in front.
    const std::string fromBaseFile = state().weixinAppID;
    // Work the parser has queued must be finished before the id is cleared, or it could run later
    // together with the check's own results.
    loop().drain();

    // The check keeps an id the app already has, so without clearing it the comparison would pass
    // without testing anything.
    state().weixinAppID.clear();
    run(&RootController::checkThread);
    EXPECT_EQ(state().weixinAppID, fromBaseFile);

    state().weixinAppID = "wxknown";
    state().sinaAppID = "knownkey";
    // The steps above have registered ids already. The records are emptied so that the final
    // checks see only what the next run does.
    WXApi::registrations().clear();
    WeiboSDK::registrations().clear();
    answerCheckWith({{"retFlag", 1},
                     {"copyright", {{"weixinAppID", "other"}, {"sinaAppKey", "other"}, {"qzoneAppID", ""}}}});
    // The id has to be unset here. Otherwise its staying the same would show only that a known id
    // is kept, not that an empty one is refused.
    state().qzoneAppID.clear();
    run(&RootController::checkThread);
    EXPECT_EQ(state().weixinAppID, "wxknown");
    EXPECT_EQ(state().sinaAppID, "knownkey");
    EXPECT_EQ(state().qzoneAppID, "") << "an empty id is not taken";
    EXPECT_TRUE(WXApi::registrations().entries().empty());
    EXPECT_TRUE(WeiboSDK::registrations().entries().empty());
}

TEST_F(BackgroundChecksTest, LocationReportCarriesTheFirstFix) {
    run(&RootController::commitLocation);
    EXPECT_EQ(callCount("location"), 0u) << "no fix, no report";

    // The report gives the two coordinates in this order with six decimals, so 31.2304163 becomes
    // 31.230416 and 121.4737012 becomes 121.473701.
    state().curLocation = std::make_shared<Location>(Location{31.2304163, 121.4737012});
    run(&RootController::commitLocation);
    EXPECT_EQ(lastCall("location"), (json{{"location", "31.230416,121.473701"}}));
    // The row also carries the device identifier and the app id, although the call's arguments
    // hold only the location. Both must therefore reach the server beside the arguments.
    auto rows = server.database().query("SELECT imei, appId FROM device_locations");
    EXPECT_EQ(rows, (json::array({{{"imei", "DEVICE-1"}, {"appId", "10001"}}})));
}

}  // namespace
}  // namespace shell_test
