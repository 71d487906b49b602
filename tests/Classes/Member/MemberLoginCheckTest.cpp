/*
 * Checks when PublicMethod::checkUserLogin reports a signed-in member and which sign-in screen it
 * presents otherwise. The answer depends on two shared states: the record saved under
 * "userInfoDefaults" and AppState's smsEnabled. Called without a screen the check only answers;
 * called with one it may also present a navigation controller over it, which is looked for after
 * the loop has drained. Each test starts with its own home directory, a reset AppState and
 * Application, and the member screens installed.
 */
#include <gtest/gtest.h>

#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberScreens.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TestSupport.h"

namespace {

enum class Shown { Nothing, MemberLogin, SMSLogin };

class MemberLoginCheckTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home_.path()));
        AppState::reset();
        ui::Application::resetShared();
        MemberScreens::install();
    }
    void TearDown() override {
        AppState::reset();
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }

    // A screen on a window from which the check can present.
    std::shared_ptr<ui::ViewController> showScreen() {
        auto window = ui::Window::create();
        auto screen = std::make_shared<ui::ViewController>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        loop().drain();
        return screen;
    }

    // Sorts what lies over the screen by the root of the presented stack, and checks on the way
    // that its bar is hidden and that it holds one controller. A root of another kind is recorded
    // as a failure, since Nothing alone would hide it.
    static Shown shownOver(const ui::ViewController& screen) {
        auto presented =
            std::dynamic_pointer_cast<ui::NavigationController>(screen.presentedViewController());
        if (!presented) return Shown::Nothing;
        EXPECT_TRUE(presented->isNavigationBarHidden());
        EXPECT_EQ(presented->viewControllers().size(), 1u);
        auto root = presented->viewControllers().front();
        if (std::dynamic_pointer_cast<SMSLoginViewController>(root)) return Shown::SMSLogin;
        if (std::dynamic_pointer_cast<MemberLoginView>(root)) return Shown::MemberLogin;
        ADD_FAILURE() << "another screen was presented";
        return Shown::Nothing;
    }

    testing_support::TempDir home_;
};

TEST_F(MemberLoginCheckTest, DecisionTable) {
    struct Case {
        bool smsEnabled;
        const char* phoneState;  // nullptr: nobody signed in
        bool signedIn;
        Shown shown;
    };
    // Without SMS sign-in a saved record is enough, whatever its phoneState. With it only "2"
    // counts as signed in; "0", "1", "3" and "(null)" lead to the SMS screen, as does having no
    // record.
    const Case cases[] = {
        {false, nullptr, false, Shown::MemberLogin},
        {false, "1", true, Shown::Nothing},
        {false, "2", true, Shown::Nothing},
        {false, "3", true, Shown::Nothing},
        {false, "(null)", true, Shown::Nothing},
        {true, nullptr, false, Shown::SMSLogin},
        {true, "0", false, Shown::SMSLogin},
        {true, "1", false, Shown::SMSLogin},
        {true, "2", true, Shown::Nothing},
        {true, "3", false, Shown::SMSLogin},  // not a dead end: the member can sign in again
        {true, "(null)", false, Shown::SMSLogin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.smsEnabled ? "sms " : "plain ") +
                     (c.phoneState ? c.phoneState : "signed out"));
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        // The record of the previous case would otherwise count as a sign-in in the cases where
        // nobody is signed in.
        defaults.removeObjectForKey("userInfoDefaults");
        if (c.phoneState) {
            ASSERT_TRUE(
                PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "5"}, {"phoneState", c.phoneState}}));
        }
        AppState::shared().smsEnabled = c.smsEnabled;

        // A new screen for each case, so nothing presented earlier can be mistaken for this case's
        // result.
        auto screen = showScreen();
        EXPECT_EQ(PublicMethod::checkUserLogin(), c.signedIn);  // the pure test
        EXPECT_EQ(shownOver(*screen), Shown::Nothing);
        EXPECT_EQ(PublicMethod::checkUserLogin(screen), c.signedIn);
        loop().drain();
        EXPECT_EQ(shownOver(*screen), c.shown);
    }
}

TEST_F(MemberLoginCheckTest, SignedInAfterSaveAndSignedOutAfterEnd) {
    auto screen = showScreen();
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "5"}, {"phone", "13800138000"}}));
    EXPECT_TRUE(PublicMethod::checkUserLogin(screen));
    EXPECT_EQ(shownOver(*screen), Shown::Nothing);

    // smsEnabled is left as the reset set it, and the plain sign-in screen is what appears.
    ns::UserDefaults::standardUserDefaults().removeObjectForKey("userInfoDefaults");
    EXPECT_FALSE(PublicMethod::checkUserLogin(screen));
    loop().drain();
    EXPECT_EQ(shownOver(*screen), Shown::MemberLogin);
}

}  // namespace
