/*
 * Checks what start-up leaves behind in AppState, the delegate, the window and the service
 * settings, and how the running client reacts to background, foreground and network activity. Most
 * tests prepare the package, saved defaults or device first and then call launch, since launch is
 * what reads them. The network test needs no launch: it installs the activity observer itself and
 * drives it from a worker.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/NetworkActivity.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/ShellFixture.h"

namespace shell_test {
namespace {

class StartUpTest : public ShellTest {
protected:
    // DeviceIdentifierBySystemVersion changes the version on the shared device, while the first
    // test relies on 8.1.
    void TearDown() override {
        ui::Device::current().setSystemVersion("8.1");
        ShellTest::TearDown();
    }
};

TEST_F(StartUpTest, StateFromThePackageAndTheSavedSession) {
    writeAppId("1234", "20260101080000");
    // Three kinds of saved value are covered: a number that must come back as the text "42", an
    // empty play mode that must fall back to "0", and a face that is not saved at all and must
    // read as empty.
    ns::Dictionary session{
        {"userId", ns::Value(42)}, {"nickName", ns::Value("茶友")}, {"playMode", ns::Value("")}};
    ns::UserDefaults::standardUserDefaults().setObject(ns::Value(session), "userInfoDefaults");
    // A badge set before launch makes the later check for 0 prove that start-up clears it.
    ui::Application::shared().setApplicationIconBadgeNumber(5);
    launch();

    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    EXPECT_EQ(state.myCilentFlag, "1234");
    EXPECT_EQ(state.clientUpDateTime, "20260101080000");
    EXPECT_EQ(state.verCode, "100004");
    EXPECT_DOUBLE_EQ(state.systemVersion, 8.1);
    EXPECT_EQ(state.unqueSN, ui::Device::current().identifierForVendor());
    EXPECT_EQ(state.userId, "42");
    EXPECT_EQ(state.userName, "茶友");
    EXPECT_EQ(state.headFace, "");
    EXPECT_EQ(app.playMode, "0") << "an empty saved play mode";
    EXPECT_EQ(state.fullScreenFlag, "0");
    EXPECT_EQ(app.pushStatusOnce, -1);
    EXPECT_TRUE(app.pushDict.isMissing());
    EXPECT_EQ(app.tabbarObjectsNum(), 0u);

    ASSERT_TRUE(state.navigationController);
    EXPECT_TRUE(state.navigationController->isNavigationBarHidden());
    ASSERT_EQ(state.navigationController->viewControllers().size(), 1u);
    EXPECT_EQ(state.navigationController->viewControllers()[0], signInScreen)
        << "the preview's sign-in screen";
    EXPECT_EQ(state.window->rootViewController(), state.navigationController);
    EXPECT_TRUE(state.window->isKeyWindow());
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());

    // SetUp emptied the service settings, so these values can only have been filled in by launch.
    ServiceSettings settings = ServiceSettings::current();
    EXPECT_EQ(settings.appId, "1234");
    EXPECT_EQ(settings.deviceIdentifier, state.unqueSN);
}

TEST_F(StartUpTest, MissingPropertyListAndSessionAndAPushLaunch) {
    ns::Value message;
    message.set("aps", ns::Value(ns::Dictionary{{"alert", ns::Value("新品")}}));
    message.set("id", ns::Value("7"));
    ns::Value options;
    options.set("UIApplicationLaunchOptionsRemoteNotificationKey", message);
    launch(options);

    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    // Without appId.plist both values are the literal text "(null)", not an empty string, whereas
    // a missing session leaves the user fields empty. Code that tests for a missing app id has to
    // allow for this.
    EXPECT_EQ(state.myCilentFlag, "(null)");
    EXPECT_EQ(state.clientUpDateTime, "(null)");
    EXPECT_EQ(state.userId, "");
    EXPECT_EQ(state.userName, "");
    EXPECT_EQ(app.pushDict["id"].description(), "7");
}

TEST_F(StartUpTest, DeviceIdentifierBySystemVersion) {
    writeAppId("1", "");
    struct Case {
        const char* version;
        bool vendor;
    };
    // The cases stand on both sides of the change: 6.1 uses the hardware address, 7.0 and later
    // the vendor identifier.
    for (const Case& c : {Case{"6.1", false}, Case{"7.0", true}, Case{"8.1", true}}) {
        // One test starts up three times, so each round gets a new delegate, and the version is
        // set before launch reads it.
        LumoraAppDelegate::resetShared();
        ui::Device::current().setSystemVersion(c.version);
        launch();
        // On a machine that reports no hardware address, the identifier is expected to be empty.
        const std::string expected = c.vendor ? ui::Device::current().identifierForVendor()
                                              : DeviceHardware::macaddress().value_or("");
        EXPECT_EQ(AppState::shared().unqueSN, expected) << c.version;
    }
}

TEST_F(StartUpTest, BackgroundAndForegroundNotifications) {
    writeAppId("1", "");
    launch();
    std::vector<std::string> heard;
    const void* sender = nullptr;
    auto& center = ns::NotificationCenter::defaultCenter();
    for (const char* name : {"didEnterBackground", "willEnterForeground"}) {
        // The observers write to locals of this test, so they must be removed before it returns;
        // the fixture's address is the key for that. Only the last sender is kept, the one of the
        // foreground notification.
        center.addObserver(this, name, nullptr, [&](const ns::Notification& n) {
            heard.push_back(n.name);
            sender = n.object;
        });
    }
    ui::Application::shared().setApplicationIconBadgeNumber(3);
    ui::Application::shared().enterBackground();
    // Read before returning to the foreground, so it is entering the background that clears the
    // badge.
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
    ui::Application::shared().enterForeground();
    center.removeObserver(this);
    EXPECT_EQ(heard, (std::vector<std::string>{"didEnterBackground", "willEnterForeground"}));
    EXPECT_EQ(sender, &LumoraAppDelegate::shared());
}

TEST_F(StartUpTest, NetworkIndicatorFollowsRunningRequestsOnTheMainThread) {
    LumoraMain::followNetworkActivity();
    auto& app = ui::Application::shared();
    std::atomic<bool> release{false};
    // The worker keeps one request open until release is set. It reads that flag from this test's
    // stack, so the test must not return before setting it.
    loop().detach([&] {
        net::NetworkActivity::Scope request;
        while (!release) std::this_thread::yield();
    });
    // EXPECT rather than ASSERT: if the indicator never shows, the test still goes on to release
    // the worker instead of leaving it spinning.
    EXPECT_TRUE(runUntil([&] { return app.isNetworkActivityIndicatorVisible(); }));
    release = true;
    EXPECT_TRUE(runUntil([&] { return !app.isNetworkActivityIndicatorVisible(); }));
    // The observer is set for the whole process and would otherwise stay in place for later tests.
    net::NetworkActivity::setObserver(nullptr);
}

}  // namespace
}  // namespace shell_test
