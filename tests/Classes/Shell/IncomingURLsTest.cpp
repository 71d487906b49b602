// Incoming URLs: share answers routed by the share channel, payment results only from the
// payment application, and what the answers show.
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/SDK/AlipaySDK.h"
#include "Platform/SDK/QQApiInterface.h"
#include "Platform/SDK/TencentOAuth.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/Shell/ShellFixture.h"

namespace shell_test {
namespace {

using Entries = std::vector<std::string>;

// The source applications as the system reports them. The tests pass them along with a URL, and
// whether an answer is accepted depends on them as much as on the URL itself.
constexpr const char* kWeChat = "com.tencent.xin";
constexpr const char* kPaymentApp = "com.alipay.iphoneclient";
// Used both to start a payment and to build its answer, because a result counts only when it
// belongs to the order in progress.
const std::string kOrder = "partner=\"2088\"&out_trade_no=\"T1\"&total_fee=\"0.01\"";

// The payment application's answer to an order, as it opens the client.
std::string paymentResult(const std::string& order, const std::string& scheme = "lumora10001") {
    std::string result = order + "&success=\"true\"";
    std::string encoded;
    // Escapes just the three characters of the order that would disturb the outer query:
    // total_fee="0.01" becomes total_fee%3D%220.01%22. Left as they are, the order's own & and =
    // would split the result into separate parameters.
    for (char c : result) {
        if (c == '&')
            encoded += "%26";
        else if (c == '=')
            encoded += "%3D";
        else if (c == '"')
            encoded += "%22";
        else
            encoded += c;
    }
    // The default scheme is the one the tests give to payOrder(); with another scheme the answer
    // is not taken.
    return scheme + "://safepay/?resultStatus=9000&memo=&result=" + encoded;
}

// Runs the launched application with the share and payment SDKs registered under known ids. The
// SDKs and their records are shared by the whole process, so they are emptied here and the payment
// service is reset again at the end.
class IncomingURLsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        launch();
        // Cleared after launch(), so that neither the start of the application nor an earlier test
        // leaves entries that a case would count as its own.
        for (auto* record :
             {&WXApi::registrations(), &WXApi::receivedURLs(), &WeiboSDK::registrations(),
              &WeiboSDK::receivedURLs(), &TencentOAuth::creations(), &QQApiInterface::receivedURLs()})
            record->clear();
        // These ids return as URL schemes in the tests: wxa1b2c3, wb followed by the Weibo number,
        // and tencent followed by the QQ number. A URL with another scheme is not taken as an
        // answer.
        WXApi::registerApp("wxa1b2c3");
        WeiboSDK::registerApp("2045436852");
        // The object is dropped at once; creating it is enough for the QQ answers below to be
        // recognised.
        TencentOAuth("100424468", {});
        AlipaySDK::defaultService().reset();
        ns::NotificationCenter::defaultCenter().addObserver(this, "shareSeccedNotification", nullptr,
                                                            [this](const ns::Notification&) { ++shared; });
    }
    void TearDown() override {
        // The observer captures this fixture, so it must be gone before the fixture is destroyed,
        // or a later notification would call into freed memory.
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        AlipaySDK::defaultService().reset();
        ShellTest::TearDown();
    }

    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }

    AppState& state() { return AppState::shared(); }
    bool shows(const std::string& text) { return ui::EventInjector().findText(text) != nullptr; }
    // Lets every toast go.
    void clearToasts() { advance(10); }

    // Counts the share notifications. Posting one is how a successful share is told to the rest of
    // the application, apart from the toast.
    int shared = 0;
};

TEST_F(IncomingURLsTest, AnswersGoToTheSdkOfTheShareChannel) {
    struct Case {
        const char* name;
        int shareType;
        std::string url, source;
        bool handled;
        std::string toast;  // empty: none
        int notifications;
        Entries wechat, weibo, qq;  // URLs each SDK received
    } cases[] = {
        {"WeChat share",
         0,
         "wxa1b2c3://sendmsg?errCode=0",
         kWeChat,
         true,
         "分享成功！",
         1,
         {"wxa1b2c3://sendmsg?errCode=0"},
         {},
         {}},
        {"WeChat cancel",
         0,
         "wxa1b2c3://sendmsg?errCode=-2",
         kWeChat,
         true,
         "取消分享！",
         0,
         {"wxa1b2c3://sendmsg?errCode=-2"},
         {},
         {}},
        {"WeChat unsupported",
         0,
         "wxa1b2c3://sendmsg?errCode=-5",
         kWeChat,
         true,
         "分享失败-微信不支持！",
         0,
         {"wxa1b2c3://sendmsg?errCode=-5"},
         {},
         {}},
        {"WeChat sign-in",
         0,
         "wxa1b2c3://oauth?errCode=0&code=c1",
         kWeChat,
         true,
         "分享成功！",
         0,
         {"wxa1b2c3://oauth?errCode=0&code=c1"},
         {},
         {}},
        {"WeChat unknown code",
         0,
         "wxa1b2c3://sendmsg?errCode=7",
         kWeChat,
         true,
         "",
         0,
         {"wxa1b2c3://sendmsg?errCode=7"},
         {},
         {}},
        {"Weibo share",
         2,
         "wb2045436852://response?type=sendmessage&statusCode=0",
         "com.sina.weibo",
         true,
         "分享成功",
         1,
         {},
         {"wb2045436852://response?type=sendmessage&statusCode=0"},
         {}},
        {"Weibo failure",
         2,
         "wb2045436852://response?type=sendmessage&statusCode=-2",
         "com.sina.weibo",
         true,
         "分享失败",
         0,
         {},
         {"wb2045436852://response?type=sendmessage&statusCode=-2"},
         {}},
        {"QQ answers show nothing",
         1,
         "tencent100424468://response?result=0",
         "com.tencent.mqq",
         true,
         "",
         0,
         {},
         {},
         {"tencent100424468://response?result=0"}},
        {"a Weibo URL while the channel is WeChat",
         0,
         "wb2045436852://response?type=sendmessage&statusCode=0",
         "com.sina.weibo",
         false,
         "",
         0,
         {},
         {},
         {}},
        {"an URL of no SDK from WeChat",
         0,
         "lumora://anything",
         kWeChat,
         false,
         "",
         0,
         {"lumora://anything"},
         {},
         {}},
        {"a forged WeChat success from another application",
         0,
         "wxa1b2c3://sendmsg?errCode=0",
         "com.evil.app",
         false,
         "",
         0,
         {},
         {},
         {}},
        {"a forged Weibo success without a source",
         2,
         "wb2045436852://response?type=sendmessage&statusCode=0",
         "",
         false,
         "",
         0,
         {},
         {},
         {}},
        {"a forged QQ answer from WeChat",
         1,
         "tencent100424468://response?result=0",
         kWeChat,
         false,
         "",
         0,
         {},
         {},
         {}},
        {"a WeChat answer with another app's scheme",
         0,
         "wxother://sendmsg?errCode=0",
         kWeChat,
         false,
         "",
         0,
         {"wxother://sendmsg?errCode=0"},
         {},
         {}},
        {"no channel", 3, "wxa1b2c3://sendmsg?errCode=0", kWeChat, false, "", 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records add up over the cases, while each case lists only its own URLs, so they are
        // emptied every time.
        for (auto* record :
             {&WXApi::receivedURLs(), &WeiboSDK::receivedURLs(), &QQApiInterface::receivedURLs()})
            record->clear();
        shared = 0;
        // The channel must be set before the URL comes in, because it decides which SDK is asked,
        // not the scheme: a Weibo URL under channel 0 goes nowhere.
        state().shareType = c.shareType;
        EXPECT_EQ(ui::Application::shared().openIncomingURL(c.url, c.source), c.handled);
        EXPECT_EQ(WXApi::receivedURLs().entries(), c.wechat);
        EXPECT_EQ(WeiboSDK::receivedURLs().entries(), c.weibo);
        EXPECT_EQ(QQApiInterface::receivedURLs().entries(), c.qq);
        EXPECT_TRUE(AlipaySDK::defaultService().receivedURLs().entries().empty());
        if (!c.toast.empty()) {
            EXPECT_TRUE(shows(c.toast));
        }
        // The toast and the notification are separate: a WeChat sign-in shows the success toast
        // but posts nothing, since nothing was shared.
        EXPECT_EQ(shared, c.notifications);
        EXPECT_TRUE(ui::Application::shared().shownAlerts().empty());
        // Ten seconds outlast even the five-second Weibo toasts, so no text from this case can
        // satisfy the next one.
        clearToasts();
        for (const char* text : {"分享成功！", "取消分享！", "分享成功", "分享失败"})
            EXPECT_FALSE(shows(text)) << text;
    }
}

TEST_F(IncomingURLsTest, ToastsLastASecondForWeChatAndFiveForWeibo) {
    // The channel is left as the set-up gives it, which sends this answer to WeChat.
    ui::Application::shared().openIncomingURL("wxa1b2c3://sendmsg?errCode=-3", kWeChat);
    // Looks shortly before and well after the limit: at 0.9 seconds the toast is still up, at 1.9
    // it is gone.
    advance(0.9);
    EXPECT_TRUE(shows("分享失败！"));
    advance(1.0);
    EXPECT_FALSE(shows("分享失败！"));

    state().shareType = 2;
    ui::Application::shared().openIncomingURL("wb2045436852://response?type=sendmessage&statusCode=-3",
                                              "com.sina.weibo");
    // The same for the five seconds of Weibo: visible at 4.5, gone at 5.5. The code -3 also has
    // its own meaning here, a failed authorisation instead of a failed share.
    advance(4.5);
    EXPECT_TRUE(shows("授权失败"));
    advance(1.0);
    EXPECT_FALSE(shows("授权失败"));
}

TEST_F(IncomingURLsTest, PaymentResultsAreTakenOnlyFromThePaymentApplication) {
    struct Case {
        const char* name;
        std::string url, source;
        bool withSource;  // false: the older callback without a source
        bool handled, paid;
    } cases[] = {
        {"the payment application", paymentResult(kOrder), kPaymentApp, true, true, true},
        {"a forged result from another application", paymentResult(kOrder), "com.evil.app", true, false,
         false},
        {"no source application", paymentResult(kOrder), "", true, false, false},
        {"the older callback", paymentResult(kOrder), "", false, false, false},
        {"a result for no payment in progress", paymentResult("partner=\"2088\"&out_trade_no=\"T9\""),
         kPaymentApp, true, false, false},
        {"another scheme", paymentResult(kOrder, "other"), kPaymentApp, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlipaySDK::defaultService().reset();
        WXApi::receivedURLs().clear();
        ns::Value result;
        // Starts an order for each case, so that a refusal comes from the answer and not from a
        // lack of anything to pay. The callback writes to this round's local result, so the order
        // must be dropped by reset() before the next round.
        AlipaySDK::defaultService().payOrder(kOrder, "lumora10001", [&](const ns::Value& r) { result = r; });
        // With the WeChat channel chosen, a payment URL that was passed on to the share SDK would
        // show up in its record.
        state().shareType = 0;
        auto& application = ui::Application::shared();
        // The older callback has no source parameter, so it is called on the delegate directly.
        // Without a known source even a correct result is refused.
        const bool handled = c.withSource ? application.openIncomingURL(c.url, c.source)
                                          : app().handleOpenURL(application, c.url);
        EXPECT_EQ(handled, c.handled);
        // "(null)" is what a missing entry describes itself as, so it shows that the callback
        // never ran.
        EXPECT_EQ(result["resultStatus"].description(), c.paid ? "9000" : "(null)");
        if (c.paid) {
            EXPECT_EQ(result["result"].description(), kOrder + "&success=\"true\"");
        }
        EXPECT_TRUE(WXApi::receivedURLs().entries().empty())
            << "the share channel's SDK takes nothing from others";
        // The source is checked before the payment SDK sees the URL, the order and scheme after
        // that. So the T9 order and the other scheme are received but not handled, while answers
        // from other sources are not received at all.
        EXPECT_EQ(AlipaySDK::defaultService().receivedURLs().entries().size(),
                  c.withSource && c.source == kPaymentApp ? 1u : 0u);
    }
}

TEST_F(IncomingURLsTest, WeiboSignInAndPaymentAlertsShowPlainResults) {
    state().shareType = 2;
    auto& application = ui::Application::shared();
    application.openIncomingURL("wb2045436852://response?type=sendmessage&statusCode=0", "com.sina.weibo");
    // A successful share without an access token must leave the stored token alone instead of
    // overwriting it with a null text.
    EXPECT_EQ(state().wbtoken, "") << "no sign-in part, no token";
    application.openIncomingURL(
        "wb2045436852://response?type=sendmessage&statusCode=0&accessToken=tok1&userID=u1", "com.sina.weibo");
    EXPECT_EQ(state().wbtoken, "tok1");
    EXPECT_EQ(state().wbCurrentUserID, "u1");
    // Share answers are shown as toasts, even when they bring a token along; only the sign-in and
    // payment answers below raise an alert.
    EXPECT_TRUE(application.shownAlerts().empty());

    application.openIncomingURL(
        "wb2045436852://"
        "response?type=authorize&statusCode=0&accessToken=tok2&userID=u2&userInfo.secret=s3cr3t&"
        "requestUserInfo.from=share",
        "com.sina.weibo");
    ASSERT_EQ(application.shownAlerts().size(), 1u);
    auto alert = application.shownAlerts().back();
    EXPECT_EQ(alert->alertTitle(), "认证结果");
    // The answer also carries user info and request info, and none of that may appear in the
    // message: the status is all the user sees.
    EXPECT_EQ(alert->alertMessage(), "响应状态: 0");
    EXPECT_EQ(alert->buttonTitles(), Entries{"确定"});
    EXPECT_EQ(state().wbtoken, "tok2");
    EXPECT_EQ(state().wbCurrentUserID, "u2");

    application.openIncomingURL(
        "wb2045436852://"
        "response?type=pay&statusCode=-1&payStatusCode=6001&payStatusMessage=%E7%94%A8%E6%88%B7%E5%8F%96%E6%"
        "B6%88&"
        "userInfo.order=T1",
        "com.sina.weibo");
    // The sign-in alert stays in the record, so the payment alert is the second one.
    ASSERT_EQ(application.shownAlerts().size(), 2u);
    alert = application.shownAlerts().back();
    EXPECT_EQ(alert->alertTitle(), "支付结果");
    // The status message arrives percent-encoded and is shown decoded on its own line. The
    // separate code 6001 and the order in the user info are left out.
    EXPECT_EQ(alert->alertMessage(), "响应状态: -1\n用户取消");
    EXPECT_EQ(shared, 2) << "only the share responses count";
}

TEST_F(IncomingURLsTest, AddedCardsAreListedInAnAlertThatCausesNothing) {
    auto& application = ui::Application::shared();
    EXPECT_TRUE(
        application.openIncomingURL("wxa1b2c3://cardpackage?errCode=0&card1=c1,e1,2&card2=c2,,0", kWeChat));
    ASSERT_EQ(application.shownAlerts().size(), 1u);
    auto alert = application.shownAlerts().back();
    EXPECT_EQ(alert->alertTitle(), "add card resp");
    // Each card is an id, an extension and a state separated by commas. The empty middle of c2,,0
    // must stay an empty field; if it were dropped, the 0 would move into the extension. Every
    // card ends with a line break, the last one too.
    EXPECT_EQ(alert->alertMessage(), "cardid:c1 cardext:e1 cardstate:2\ncardid:c2 cardext: cardstate:0\n");
    // Waits for workers that are already running, so the count after the button is pressed shows
    // only what the dismissal started.
    loop().joinWorkers();
    alert->chooseButton("OK");
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(loop().runningWorkers(), 0u) << "its dismissal opens no message";
}

}  // namespace
}  // namespace shell_test
