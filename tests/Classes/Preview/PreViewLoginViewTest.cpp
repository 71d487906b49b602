/*
 * Drives the sign-in screen on a navigation stack against a test server and checks what it shows,
 * stores and opens. A test shows the screen, waits for its start-up work, fills and submits the
 * form, waits again, and then reads the toasts, the settings, the credential store and the stack.
 * The session kept under kLoginUserDefaults decides whether the form is skipped, so a test that
 * expects the form needs that key to be absent or to hold an unusable user id. Other outcomes are
 * staged by replacing the server's login method or by setting a fault on it.
 */
#include "Classes/Preview/PreViewLoginView.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/Preview/PreviewScreens.h"
#include "Classes/Shell/LumoraMain.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UIKit/Keychain.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

// The helpers keep no state of their own. What carries over between two sign-ins of one test lies
// in the settings, the credential store, the toasts and the server, so loops over several cases
// have to reset those themselves.
class PreViewLoginViewTest : public PreviewTestBase {
protected:
    // The sign-in screen as the root of the navigation stack, loaded and shown.
    std::shared_ptr<PreViewLoginView> showLogin() {
        auto login = std::make_shared<PreViewLoginView>();
        // Replaces the whole stack, so a second call in the same test drops the previous screen
        // and whatever was pushed over it.
        nav->setViewControllers({login});
        loop().drain();
        return login;
    }

    // Calls the button's action directly instead of tapping, and returns before any reply is
    // handled; callers that expect one wait with settle.
    void signIn(const std::shared_ptr<PreViewLoginView>& login, const std::string& name,
                const std::string& password) {
        login->textField1()->setText(name);
        login->textField2()->setText(password);
        login->loginBtn(*login->loginButton());
    }

    // Waits for the sign-in worker and the version check to be over.
    void settle(const std::shared_ptr<PreViewLoginView>& login) {
        // Both conditions count: no running worker means the calls are over, a still spinner means
        // the screen has taken note of it. A failing ASSERT here leaves just this helper, and the
        // calling test goes on.
        ASSERT_TRUE(
            runUntil([&] { return loop().runningWorkers() == 0 && !login->dicView()->isAnimating(); }));
        loop().drain();
    }

    // The animated pushes and pops since the recorded animations were last cleared.
    static size_t navigationAnimations() {
        // Animations are told apart by name, and each match adds 1. The record is shared by all
        // views, so a test clears it first to count from a known point.
        size_t n = 0;
        for (const auto& a : ui::View::recordedAnimations())
            n += a.name == ui::NavigationController::kTransitionName;
        return n;
    }

    // Null when the top screen is of another type, so it serves both to demand the list and to
    // rule it out.
    std::shared_ptr<PreviewMainView> listOnTop() {
        return std::dynamic_pointer_cast<PreviewMainView>(nav->topViewController());
    }

    // The request JSON of the last call of a method.
    std::string lastBodyOf(const std::string& method) {
        // Later matches overwrite earlier ones, and the result stays empty if the method was not
        // called. The search is for the start of a tag, so "<login" would also match a longer
        // method name that begins the same way.
        std::string body;
        for (const auto& r : server.lastRequests())
            if (r.body.find("<" + method) != std::string::npos) body = r.body;
        return body;
    }
};

TEST_F(PreViewLoginViewTest, TheApplicationStartsOnIt) {
    PreviewScreens::install();
    ASSERT_TRUE(LumoraMain::launch());
    // The navigation controller checked here is the one held in AppState, not the fixture's nav.
    auto& root = AppState::shared().navigationController;
    ASSERT_TRUE(root && root->viewControllers().size() == 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PreViewLoginView>(root->topViewController()));
    EXPECT_EQ(AppState::shared().window->rootViewController(), root);
}

TEST_F(PreViewLoginViewTest, RightPasswordStoresTheSessionAndOpensTheList) {
    auto login = showLogin();
    settle(login);
    // Cleared after the screen has settled, so that the count at the end covers the opening of the
    // list alone.
    ui::View::clearRecordedAnimations();
    // The white space around both values has to be gone from the request: "\tsecret123  " is sent
    // as secret123.
    signIn(login, "  maker@lumora.test ", "\tsecret123  ");
    // One sign-in at a time: the button is off while the call runs.
    EXPECT_FALSE(login->loginButton()->isEnabled());
    settle(login);

    // The JSON is matched as plain text, so the order of its keys and the lack of spaces matter
    // too.
    EXPECT_NE(lastBodyOf("login").find(R"({"userName":"maker@lumora.test","passWord":"secret123"})"),
              std::string::npos)
        << lastBodyOf("login");
    EXPECT_TRUE(shows("登录成功"));
    EXPECT_TRUE(login->loginButton()->isEnabled());

    // Only the keys the client reads are kept; the platform's token is not.
    const ns::Value session = defaults().objectForKey(PreviewKeys::kLoginUserDefaults);
    EXPECT_EQ(session["userId"].description(), "7");
    EXPECT_EQ(session["userName"].description(), "chayu_maker");
    EXPECT_EQ(session["userPicUrl"].description(), server.baseUrl() + "users/7.png");
    EXPECT_EQ(session.count(), 3u);

    // The name is remembered in the settings, the password only in the credential store, a file
    // that only its owner may read.
    const ns::Value remembered = defaults().objectForKey(PreviewKeys::kUserInfoUserDefaults);
    // Comparing the whole dictionary also shows that no passWord key was stored beside the name.
    EXPECT_EQ(remembered, ns::Value(ns::Dictionary{{"userName", "maker@lumora.test"}}));
    EXPECT_EQ(ui::Keychain::passwordForService(PreviewKeys::kPasswordService, "maker@lumora.test"),
              "secret123");
    struct stat st {};
    ASSERT_EQ(::stat(ui::Keychain::file().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Searches the settings file itself, which would show the password under whatever key it was
    // written.
    EXPECT_EQ(ns::FileManager::readFile(defaults().file())->find("secret123"), std::string::npos);

    auto list = listOnTop();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->userId(), "7");
    EXPECT_EQ(list->loginView(), login);
    EXPECT_EQ(LumoraAppDelegate::shared().previewListView, list);
    EXPECT_EQ(navigationAnimations(), 1u) << "the list slides in";
}

TEST_F(PreViewLoginViewTest, RefusalsAndFailuresStoreNothing) {
    struct Case {
        const char* name;
        nlohmann::json reply;  // null: the real server answers
        platform_server::Fault::Kind fault;
        const char* password;
        const char* toast;
    };
    using Kind = platform_server::Fault::Kind;
    // An empty retMsg gives the general failure text. In the user id 0 case the reply has a
    // message of its own, but it speaks of success, so the general text must appear instead.
    const Case cases[] = {
        {"wrong password", nullptr, Kind::None, "wrong", "用户名或密码错误"},
        {"refused without message",
         {{"retFlag", false}, {"retMsg", ""}},
         Kind::None,
         "secret123",
         "登录失败！"},
        // A success without a user is a failure, and nothing is remembered.
        {"user id 0",
         {{"retFlag", true}, {"retMsg", "登录成功"}, {"userId", "0"}},
         Kind::None,
         "secret123",
         "登录失败！"},
        {"empty user id", {{"retFlag", true}, {"userId", ""}}, Kind::None, "secret123", "登录失败！"},
        {"HTTP 500", nullptr, Kind::Http500, "secret123", "登录失败！"},
        {"dropped connection", nullptr, Kind::Drop, "secret123", "网络连接失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        if (!c.reply.is_null()) {
            // The handler captures this copy by value and so still owns its reply after the round
            // has ended.
            nlohmann::json reply = c.reply;
            server.registerMethod(
                "info.ws", "login",
                [reply](const nlohmann::json&, platform_server::MethodContext&) { return reply; });
        }
        if (c.fault != Kind::None) server.setFault("info.ws", "login", {c.fault, 0});
        auto login = showLogin();
        settle(login);
        signIn(login, "chayu_maker", c.password);
        settle(login);
        EXPECT_TRUE(shows(c.toast));
        EXPECT_TRUE(defaults().objectForKey(PreviewKeys::kLoginUserDefaults).isMissing());
        EXPECT_TRUE(defaults().objectForKey(PreviewKeys::kUserInfoUserDefaults).isMissing());
        EXPECT_FALSE(ui::Keychain::passwordForService(PreviewKeys::kPasswordService, "chayu_maker"));
        EXPECT_EQ(nav->topViewController(), login);
        EXPECT_EQ(login->textField1()->text(), "chayu_maker");
        EXPECT_TRUE(login->loginButton()->isEnabled());
        // From here on a case without its own reply meets this refusal. The HTTP 500 and dropped
        // connection cases expect other toasts, so they pass just when their fault takes effect
        // ahead of it.
        server.registerMethod("info.ws", "login", [](const nlohmann::json&, platform_server::MethodContext&) {
            return nlohmann::json{{"retFlag", false}, {"retMsg", "用户名或密码错误"}};
        });
    }
}

TEST_F(PreViewLoginViewTest, AUserIdThatIsNoPlainNameIsAFailedSignIn) {
    // The sandbox inside a folder of ours, and a folder in Documents named like the start of the
    // list's cache file (an app of that id was opened), through which a climbing id would lead.
    ASSERT_TRUE(ns::Sandbox::setHome(home.path() / "sandbox"));
    std::filesystem::create_directories(ns::Sandbox::documents() / "preViewListViewFile_x");
    for (const char* userId : {"x/../../../pwn", "..", "a\\b"}) {
        SCOPED_TRACE(userId);
        const nlohmann::json reply{{"retFlag", true}, {"retMsg", "登录成功"}, {"userId", userId}};
        server.registerMethod(
            "info.ws", "login",
            [reply](const nlohmann::json&, platform_server::MethodContext&) { return reply; });
        auto login = showLogin();
        settle(login);
        signIn(login, "chayu_maker", "secret123");
        settle(login);
        EXPECT_TRUE(shows("登录失败！"));
        EXPECT_EQ(nav->topViewController(), login);
        EXPECT_TRUE(defaults().objectForKey(PreviewKeys::kLoginUserDefaults).isMissing());
        // Lets the toast go, because the next round looks for the same text.
        advance(2);

        // A session that an earlier client stored with such an id signs nobody in either.
        defaults().setObject(ns::Value(ns::Dictionary{{"userId", userId}}), PreviewKeys::kLoginUserDefaults);
        login = showLogin();
        settle(login);
        EXPECT_EQ(nav->topViewController(), login);
        // Without this the next round would find a stored session and fail its check that none was
        // written.
        defaults().removeObjectForKey(PreviewKeys::kLoginUserDefaults);
    }
    // Joined to the start of the cache file's name, the first id reads
    // preViewListViewFile_x/../../../pwn, which leads out of that folder, out of Documents and out
    // of the sandbox into home.path().
    EXPECT_FALSE(std::filesystem::exists(home.path() / "pwn.plist"));
}

TEST_F(PreViewLoginViewTest, EmptyFieldsAreRefusedBeforeAnythingIsSent) {
    // White space alone counts as empty, and the toast names the field concerned.
    const struct {
        const char* name;
        const char* password;
        const char* toast;
    } cases[] = {{"   ", "secret123", "账号为空，请重新输入！"},
                 {"chayu_maker", " \n ", "密码为空，请重新输入！"}};
    auto login = showLogin();
    settle(login);
    for (const auto& c : cases) {
        // Makes lastBodyOf answer for this case alone.
        server.clearRequests();
        signIn(login, c.name, c.password);
        loop().drain();
        EXPECT_TRUE(shows(c.toast)) << c.toast;
        EXPECT_EQ(loop().runningWorkers(), 0u);
        EXPECT_TRUE(login->loginButton()->isEnabled());
        EXPECT_TRUE(lastBodyOf("login").empty());
    }
}

TEST_F(PreViewLoginViewTest, StoredSessionSkipsTheFormOnlyWithAUser) {
    // Both ids stand for no user, so the form stays.
    for (const char* userId : {"0", ""}) {
        defaults().setObject(ns::Value(ns::Dictionary{{"userId", userId}}), PreviewKeys::kLoginUserDefaults);
        auto login = showLogin();
        settle(login);
        EXPECT_EQ(nav->topViewController(), login) << userId;
    }
    defaults().setObject(
        ns::Value(ns::Dictionary{{"userId", "7"}, {"userName", "chayu_maker"}, {"userPicUrl", ""}}),
        PreviewKeys::kLoginUserDefaults);
    ui::View::clearRecordedAnimations();
    auto login = showLogin();
    // No settle is needed before this: the list is on the stack once showLogin has drained the
    // loop, with the sign-in screen beneath it, which makes two controllers.
    auto list = listOnTop();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->userName(), "chayu_maker");
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(navigationAnimations(), 0u) << "the list is shown at once, without the slide";
    settle(login);
}

TEST_F(PreViewLoginViewTest, RememberedSignInFillsTheFormAndMovesAnOldPasswordOut) {
    // An earlier client kept the password in the settings.
    defaults().setObject(ns::Value(ns::Dictionary{{"userName", "chayu_maker"}, {"passWord", "secret123"}}),
                         PreviewKeys::kUserInfoUserDefaults);
    auto login = showLogin();
    settle(login);
    EXPECT_EQ(login->textField1()->text(), "chayu_maker");
    EXPECT_EQ(login->textField2()->text(), "secret123");
    // Showing the screen is enough to move the password; nobody has signed in yet.
    EXPECT_EQ(defaults().objectForKey(PreviewKeys::kUserInfoUserDefaults),
              ns::Value(ns::Dictionary{{"userName", "chayu_maker"}}));
    EXPECT_EQ(ui::Keychain::passwordForService(PreviewKeys::kPasswordService, "chayu_maker"), "secret123");
}

TEST_F(PreViewLoginViewTest, NewerClientIsOfferedInADialog) {
    auto login = showLogin();
    settle(login);
    EXPECT_FALSE(visibleAlert());
    EXPECT_TRUE(login->versionDict().isMissing());

    server.database().run("UPDATE client_versions SET verCode = 8, verTxt = '新版本 1.8'");
    // A fresh screen is shown so that the version check runs against the changed row.
    login = showLogin();
    settle(login);
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "提示");
    EXPECT_EQ(alert->alertMessage(), "新版本 1.8");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
    EXPECT_EQ(login->versionDict()["verCode"].intValue(), 8);
    EXPECT_TRUE(alert->chooseButton("确定"));
    EXPECT_EQ(ui::Application::shared().openedURLs(),
              (std::vector<std::string>{"https://lumora.test/preview/ios"}));
}

TEST_F(PreViewLoginViewTest, ReturnKeyMovesOnAndNeverSignsIn) {
    auto login = showLogin();
    settle(login);
    login->textField1()->setText("chayu_maker");
    login->textField2()->setText("secret123");
    ASSERT_TRUE(login->textField1()->becomeFirstResponder());
    EXPECT_EQ(login->sView()->gestureRecognizers().size(), 1u);
    ui::EventInjector input(window);
    // Typed text goes to the field that has the focus, so the same key first moves from name to
    // password and then leaves the password field.
    input.typeText("\n");
    EXPECT_TRUE(login->textField2()->isFirstResponder());
    input.typeText("\n");
    EXPECT_FALSE(login->textField2()->isFirstResponder());
    EXPECT_EQ(loop().runningWorkers(), 0u);
    EXPECT_TRUE(lastBodyOf("login").empty());
}

// The sign-in call holds the screen only weakly: a screen left while its call is on its way is let
// go at once, on the main thread, and the late reply opens nothing.
TEST_F(PreViewLoginViewTest, AScreenLeftDuringItsSignInIsLetGoAndTheReplyOpensNothing) {
    auto login = showLogin();
    settle(login);
    // The reply is held back until releaseHeld, which keeps the call open while the screen is
    // left.
    server.setFault("info.ws", "login", {platform_server::Fault::Kind::Hold, 0, 0});
    signIn(login, "maker@lumora.test", "secret123");
    // The request must have reached the server first, or the screen might be left before its call
    // is under way.
    ASSERT_TRUE(runUntilServer([&] { return !lastBodyOf("login").empty(); }));
    std::weak_ptr<PreViewLoginView> weak = login;
    nav->setViewControllers({std::make_shared<ui::ViewController>()});
    // The stack gave up its reference one line earlier and this drops the test's own, so a screen
    // still alive below would be held by something else, such as the running call.
    login.reset();
    loop().drain();
    EXPECT_TRUE(weak.expired()) << "no worker keeps the screen";
    server.releaseHeld();
    ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }));
    loop().drain();
    EXPECT_FALSE(listOnTop());
}

}  // namespace
