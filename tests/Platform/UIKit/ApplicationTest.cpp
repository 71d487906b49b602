/*
 * Drives the shared application object through the life cycle, URL, push and status calls and
 * checks both sides of each exchange: what a recording delegate hears, and what the application
 * notes about requests that leave it. A delegate writes one line per callback to its own log, so
 * comparing the whole log checks order and arguments at once. Registering for notifications is
 * split in time: the request is recorded immediately, the settings answer needs the main queue
 * drained, and the device token arrives when the test delivers it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/Application.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using Log = std::vector<std::string>;

class ApplicationTest : public uikit_test::UIKitTest {};

// Answers only the older URL callback, as a delegate that implements nothing newer.
class OldDelegate : public ui::ApplicationDelegate {
public:
    // Kept by the delegate itself, so after a switch of delegates each log shows just what was
    // sent to that one.
    Log log;
    bool didFinishLaunchingWithOptions(ui::Application&, const ns::Value& options) override {
        log.push_back("launch " + options["push"].description());
        return true;
    }
    void applicationDidEnterBackground(ui::Application&) override { log.push_back("background"); }
    void applicationWillEnterForeground(ui::Application&) override { log.push_back("foreground"); }
    bool handleOpenURL(ui::Application&, const std::string& url) override {
        log.push_back("handle " + url);
        return true;
    }
    void didRegisterUserNotificationSettings(ui::Application&, unsigned types) override {
        log.push_back("settings " + std::to_string(types));
    }
    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&,
                                                          const std::string& token) override {
        log.push_back("token " + std::to_string(token.size()));
    }
};

// Adds the newer URL callback while keeping the older one, which shows that the newer one is
// preferred: no "handle" line may appear in its log.
class NewDelegate : public OldDelegate {
public:
    bool openURL(ui::Application&, const std::string& url, const std::string& source,
                 const ns::Value&) override {
        log.push_back("open " + url + " from " + source);
        // The answer depends on the source, so the test can see that openIncomingURL passes the
        // delegate's own result back instead of a fixed true.
        return source == "com.alipay.iphoneclient";
    }
};

TEST_F(ApplicationTest, DelegateHearsTheLifeCycleAndIncomingURLs) {
    auto& app = ui::Application::shared();
    auto old = std::make_shared<OldDelegate>();
    ns::Value options;
    options.set("push", ns::Value("1"));
    EXPECT_TRUE(app.launch(old, options));
    app.enterBackground();
    app.enterForeground();
    EXPECT_TRUE(app.openIncomingURL("wx123://pay", "com.tencent.xin"));
    EXPECT_EQ(old->log, (Log{"launch 1", "background", "foreground", "handle wx123://pay"}));

    auto fresh = std::make_shared<NewDelegate>();
    app.setDelegate(fresh);
    EXPECT_TRUE(app.openIncomingURL("safepay://x", "com.alipay.iphoneclient"));
    EXPECT_FALSE(app.openIncomingURL("safepay://x", "evil.app"));
    EXPECT_EQ(fresh->log,
              (Log{"open safepay://x from com.alipay.iphoneclient", "open safepay://x from evil.app"}));
}

TEST_F(ApplicationTest, OutsideEffectsAreRecordedNotPerformed) {
    auto& app = ui::Application::shared();
    auto d = std::make_shared<OldDelegate>();
    app.setDelegate(d);
    EXPECT_TRUE(app.openURL("tel://10086"));
    EXPECT_FALSE(app.openURL("weixin://app"));  // no such application installed
    app.setCanOpenScheme("weixin", true);
    // The scheme was allowed in lower case and is asked for in upper case, so the match must
    // ignore case.
    EXPECT_TRUE(app.canOpenURL("WEIXIN://x"));
    EXPECT_FALSE(app.canOpenURL("nothing"));
    // The refused URL is listed too: an attempt is recorded whatever its result. Opening does not
    // count as a query, hence the separate list below.
    EXPECT_EQ(app.openedURLs(), (Log{"tel://10086", "weixin://app"}));
    EXPECT_EQ(app.queriedURLs(), (Log{"WEIXIN://x", "nothing"}));

    app.registerUserNotificationSettings(7);
    app.registerForRemoteNotifications();
    ASSERT_EQ(app.pushRegistrations().size(), 2u);
    EXPECT_EQ(app.pushRegistrations()[0].types, 7u);
    EXPECT_TRUE(d->log.empty());  // the answer comes later, on the main queue
    loop().drain();
    EXPECT_EQ(d->log, (Log{"settings 7"}));
    // Asking is not enough: the flag stays false after the queue has run and turns true when a
    // token is delivered.
    EXPECT_FALSE(app.isRegisteredForRemoteNotifications());
    app.deliverDeviceToken(std::string(32, '\x01'));
    EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
    EXPECT_EQ(d->log.back(), "token 32");

    app.setApplicationIconBadgeNumber(3);
    app.setNetworkActivityIndicatorVisible(true);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
    EXPECT_TRUE(app.isNetworkActivityIndicatorVisible());
}

}  // namespace
