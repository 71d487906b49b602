// Push registration, the device token, the push.ws calls and the messages.
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/PushWebSiteCtr.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/Shell/ChecksTestSupport.h"

namespace shell_test {
namespace {

using json = nlohmann::json;
using Kind = ui::PushRegistration::Kind;

// A 32-byte token: first, first + 1, ...
std::string tokenBytes(unsigned char first) {
    std::string bytes;
    // The cast keeps one byte, so a start above 0xe0 would wrap round to 0.
    for (int i = 0; i < 32; ++i) bytes += static_cast<char>(first + i);
    return bytes;
}

// Launches the app against a test server that records the push.ws calls and keeps its own
// database. The shared objects are fetched anew on every use, so a test may call resetShared() in
// between.
class PushTest : public ServerShellTest {
protected:
    void SetUp() override {
        ServerShellTest::SetUp();
        launch();
    }
    ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }
    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    AppState& state() { return AppState::shared(); }
    ui::Application& application() { return ui::Application::shared(); }

    // Stores the record that marks a platform user as signed in. The id may be text or a number,
    // and the tests use both.
    void signInPlatformUser(const ns::Value& userId) {
        ns::Value record;
        record.set("userId", userId);
        record.set("userName", "maker");
        defaults().setObject(record, "preViewLoginUserDefaults");
    }
    // Returns only after any resulting server call has finished, so a test can check requests and
    // saved values straight away.
    void deliverToken(const std::string& bytes) {
        application().deliverDeviceToken(bytes);
        settle();
    }
    // Lets the push.ws workers finish and hand back their results.
    void settle() {
        // The order matters: workers post their results to the loop, so they must have ended
        // before it is drained. The other way round, late results would stay in the queue.
        loop().joinWorkers();
        loop().drain();
    }
};

TEST_F(PushTest, EveryStartRegistersTheWayTheSystemOffers) {
    struct Case {
        std::string version;
        std::vector<std::pair<Kind, unsigned>> registrations;
    } cases[] = {
        {"8.1", {{Kind::UserNotificationSettings, 7}, {Kind::RemoteNotifications, 0}}},
        {"7.1", {{Kind::RemoteNotificationTypes, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Lets work queued by the previous run finish before the shared objects are replaced.
        loop().drain();
        ui::Application::resetShared();
        LumoraAppDelegate::resetShared();
        // Has to come before launch(), since the start picks the kind of registration by the
        // system version: two steps for 8.1, a single one for 7.1.
        ui::Device::current().setSystemVersion(c.version);
        launch();  // no push message in the launch options
        loop().drain();
        // Coming back from the background must not register again, so the list compared below
        // still holds the calls of one start.
        application().enterBackground();
        application().enterForeground();
        loop().drain();
        std::vector<std::pair<Kind, unsigned>> made;
        for (const auto& r : application().pushRegistrations()) made.emplace_back(r.kind, r.types);
        EXPECT_EQ(made, c.registrations) << "once per run";
    }
    // The device object is shared and keeps its version, so later tests must not be left with 7.1.
    ui::Device::current().setSystemVersion("8.1");
}

TEST_F(PushTest, TheTokenIsSavedAsTextAndSentWithoutItsBrackets) {
    // Bytes become lower-case hex in groups of four bytes. For 32 bytes that is 64 digits, 7
    // blanks and 2 brackets, 73 characters in all.
    EXPECT_EQ(LumoraAppDelegate::deviceTokenText(tokenBytes(0)),
              "<00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f>");
    // A last group with fewer than four bytes is written as it is, without padding.
    EXPECT_EQ(LumoraAppDelegate::deviceTokenText(std::string("\xab\xcd\xef", 3)), "<abcdef>");

    signInPlatformUser("8");
    // These bytes run from 0xe0 to 0xff, all above 127, where a signed char would print wrongly if
    // it were widened with its sign.
    deliverToken(tokenBytes(0xe0));
    const std::string text = LumoraAppDelegate::deviceTokenText(tokenBytes(0xe0));
    ASSERT_EQ(text.size(), 73u);
    EXPECT_EQ(defaults().stringForKey("deviceTokenUserDefaults"), text);
    // Only the text sent loses its brackets, 73 - 2 = 71 characters. The copy in the defaults
    // keeps them.
    EXPECT_EQ(lastCall("saveToken"), (json{{"userId", "8"}, {"token", text.substr(1, 71)}}));
    // The id is sent as text but stored by the server as a number.
    EXPECT_EQ(server.database().query("SELECT userId, token FROM push_tokens"),
              (json::array({{{"userId", 8}, {"token", text.substr(1, 71)}}})));

    // A token text of 70 characters or fewer is neither saved nor sent.
    server.clearRequests();
    // 28 bytes give 56 digits, 6 blanks and 2 brackets, 64 characters, which is below the limit.
    // The token saved before must stay untouched.
    deliverToken(tokenBytes(0).substr(0, 28));
    EXPECT_EQ(defaults().stringForKey("deviceTokenUserDefaults"), text);
    EXPECT_EQ(callCount("saveToken"), 0u);
}

TEST_F(PushTest, TheTokenGoesOncePerUserAndAgainWhenItChanges) {
    // The steps build on one another and cannot be reordered. A token counts as delivered for a
    // user only when the server has accepted it, so the refused one is sent again in the next
    // step, and only then does repeating it stay silent.
    struct Step {
        const char* name;
        ns::Value user;  // missing: nobody signed in
        unsigned char token;
        bool failing;
        bool sent;
    } steps[] = {
        {"nobody signed in", ns::Value(), 0x10, false, false},
        {"a user id of 0", ns::Value("0"), 0x10, false, false},
        {"first token of user 8", ns::Value("8"), 0x10, false, true},
        {"same token again", ns::Value("8"), 0x10, false, false},
        {"another user", ns::Value(9), 0x10, false, true},
        {"a new token, refused", ns::Value("8"), 0x40, true, true},
        {"the new token again, since it was refused", ns::Value("8"), 0x40, false, true},
        {"the new token once more", ns::Value("8"), 0x40, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // A missing user removes the whole record, which is a different case from a record whose
        // id is 0.
        if (s.user.isMissing()) {
            defaults().removeObjectForKey("preViewLoginUserDefaults");
        } else {
            signInPlatformUser(s.user);
        }
        // Faults and recorded requests would otherwise carry over from the step before and distort
        // the count.
        server.clearFaults();
        if (s.failing) server.setFault("push.ws", "saveToken", {platform_server::Fault::Kind::Http500});
        server.clearRequests();
        deliverToken(tokenBytes(s.token));
        // A refused call still counts, because the request reached the server before it failed.
        EXPECT_EQ(callCount("saveToken"), s.sent ? 1u : 0u);
        if (s.sent) {
            // description() turns the number 9 into text, the form in which ids are sent.
            EXPECT_EQ((*lastCall("saveToken"))["userId"], s.user.description());
        }
    }
}

TEST_F(PushTest, PushStatusIsSentWhenItDiffersFromTheAcceptedOne) {
    signInPlatformUser("8");
    // Each status call names both the user and the token, so both have to be in place before the
    // steps begin.
    deliverToken(tokenBytes(0x10));
    const std::string token = LumoraAppDelegate::deviceTokenText(tokenBytes(0x10)).substr(1, 71);
    // The field accepted is the value expected in pushStatusOnce after the step. The refused false
    // leaves it at 1, so the second false still differs and is sent again. Once that is accepted
    // the value is 0, and the third false sends nothing.
    struct Step {
        bool status;
        bool failing;
        bool sent;
        int accepted;
    } steps[] = {
        {true, false, true, 1},  {true, false, false, 1},  {false, true, true, 1},
        {false, false, true, 0}, {false, false, false, 0}, {true, false, true, 1},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        server.clearFaults();
        if (s.failing)
            server.setFault("push.ws", "updatePushRecordStatus", {platform_server::Fault::Kind::Http500});
        server.clearRequests();
        app().previewUpdatePushRecordStatus(s.status);
        settle();
        EXPECT_EQ(callCount("updatePushRecordStatus"), s.sent ? 1u : 0u);
        if (s.sent) {
            EXPECT_EQ(lastCall("updatePushRecordStatus"),
                      (json{{"userId", "8"}, {"token", token}, {"status", s.status ? "1" : "0"}}));
        }
        EXPECT_EQ(app().pushStatusOnce, s.accepted);
    }
    // The last accepted status was true, so the table ends at 1.
    EXPECT_EQ(server.database().query("SELECT status FROM push_tokens")[0]["status"], 1);
}

TEST_F(PushTest, MessagesAreCollectedAsTextsWithoutShowingAnything) {
    // The id arrives as a number and must be stored as text. The aps part is not copied into the
    // stored message.
    application().receiveRemoteNotification(
        ns::Value(ns::Dictionary{{"aps", ns::Value(ns::Dictionary{{"alert", "新品上架"}})},
                                 {"id", 501},
                                 {"projectId", "10001"},
                                 {"title", "新品上架"},
                                 {"url", "http://127.0.0.1/push/501.html"},
                                 {"content", "示例应用有新品上架"}}));
    // The title is null here, while the project id, address and content are absent. Both cases
    // have to end as empty texts.
    application().receiveRemoteNotification(ns::Value(
        ns::Dictionary{{"aps", ns::Value(ns::Dictionary{})}, {"id", 502}, {"title", ns::Value::null()}}));

    const ns::Array& listed = AppState::shared().pushArray;
    ASSERT_EQ(listed.size(), 2u);
    // The receiving time is compared exactly, which works because the clock moves only when a test
    // advances it.
    EXPECT_EQ(listed[0], ns::Value(ns::Dictionary{{"id", "501"},
                                                  {"projectId", "10001"},
                                                  {"title", "新品上架"},
                                                  {"url", "http://127.0.0.1/push/501.html"},
                                                  {"content", "示例应用有新品上架"},
                                                  {"receivedAt", ns::Date::now().timeIntervalSince1970()}}));
    // pushDict holds the latest message without a receiving time. With the time added it must
    // equal the newest entry of the list.
    ns::Value current = app().pushDict;
    current.set("receivedAt", ns::Date::now().timeIntervalSince1970());
    EXPECT_EQ(current, listed[1]);
    EXPECT_EQ(app().pushDict,
              ns::Value(ns::Dictionary{
                  {"id", "502"}, {"projectId", ""}, {"title", ""}, {"url", ""}, {"content", ""}}))
        << "missing entries are empty texts, never \"(null)\"";
    EXPECT_TRUE(application().shownAlerts().empty());
    EXPECT_EQ(ui::EventInjector().findText("新品上架"), nullptr);
    EXPECT_EQ(application().applicationIconBadgeNumber(), 0);
}

TEST_F(PushTest, ALaunchFromAMessageKeepsItAsTheFiveKeyMessage) {
    // Replaces the app launched by SetUp, so that the launch below is a first start with the
    // message in its options.
    loop().drain();
    ui::Application::resetShared();
    LumoraAppDelegate::resetShared();
    launch(ns::Value(
        ns::Dictionary{{"UIApplicationLaunchOptionsRemoteNotificationKey",
                        ns::Value(ns::Dictionary{{"aps", ns::Value(ns::Dictionary{{"alert", "新品上架"}})},
                                                 {"id", 601},
                                                 {"projectId", "10001"},
                                                 {"title", "新品上架"},
                                                 {"url", "http://127.0.0.1/push/601.html"},
                                                 {"content", "示例应用有新品上架"},
                                                 {"extra", "kept out"}})}}));
    // The message is cut down in the same way as one that arrives while the app runs: the id
    // becomes text, and both aps and the extra key are dropped.
    EXPECT_EQ(app().pushDict, ns::Value(ns::Dictionary{{"id", "601"},
                                                       {"projectId", "10001"},
                                                       {"title", "新品上架"},
                                                       {"url", "http://127.0.0.1/push/601.html"},
                                                       {"content", "示例应用有新品上架"}}));
    // A message that started the app is kept in pushDict only and is not added to the list.
    EXPECT_TRUE(AppState::shared().pushArray.empty());
}

TEST_F(PushTest, OnlyTheSecondButtonOfAMessageAlertReportsItOpened) {
    application().receiveRemoteNotification(ns::Value(ns::Dictionary{
        {"aps", ns::Value(ns::Dictionary{})}, {"id", 501}, {"url", "http://127.0.0.1/push/501.html"}}));
    auto alert =
        ui::AlertView::create("新品上架", "示例应用有新品上架", app().alertViewDelegate(), "取消", {"查看"});
    // The tag carries the message's id and matches the message received above.
    alert->setTag(501);

    alert->show();
    // Button 0 is the cancel button, so closing the alert this way must leave the server
    // uninformed.
    alert->chooseButton(0);
    settle();
    EXPECT_EQ(callCount("updateMsgStatus"), 0u);

    alert->show();
    // Button 1 is the first one after cancel. Only this choice sends the id, and as text.
    alert->chooseButton(1);
    settle();
    EXPECT_EQ(lastCall("updateMsgStatus"), (json{{"msgId", "501"}}));
    EXPECT_EQ(server.database().query("SELECT opened FROM push_messages WHERE id = 501")[0]["opened"], 1);
}

TEST_F(PushTest, AnOpenedMessageShowsItsPageOverTheApp) {
    auto root = std::make_shared<RootController>();
    rootStack()->pushViewController(root, false);
    // The page is presented over the delegate's root controller, so one has to be set and on the
    // stack before the alert is answered.
    app().rootController = root;
    application().receiveRemoteNotification(ns::Value(ns::Dictionary{
        {"aps", ns::Value(ns::Dictionary{})}, {"id", 502}, {"url", "http://127.0.0.1/push/502.html"}}));
    auto alert = ui::AlertView::create("通知", "新消息", app().alertViewDelegate(), "取消", {"查看"});
    alert->setTag(502);
    alert->show();
    alert->chooseButton(1);
    // Lets the report to the server and any queued work finish before looking for the presented
    // page.
    settle();
    auto browser = std::dynamic_pointer_cast<PushWebSiteCtr>(root->presentedViewController());
    ASSERT_TRUE(browser);
    // The alert holds only texts and a tag, so the address must come from the message received
    // before it.
    EXPECT_EQ(browser->url(), "http://127.0.0.1/push/502.html");
}

}  // namespace
}  // namespace shell_test
