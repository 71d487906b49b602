// The plain sign-in screen and password recovery against the local platform server.
#include <gtest/gtest.h>

#include "Classes/Member/GetPasswordView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberRegisterView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;

// Fixture for a sign-in screen presented over the page. modal is the navigation controller around
// it, on which the registration and recovery screens are pushed.
class MemberLoginViewTest : public MemberTestBase {
protected:
    std::shared_ptr<MemberLoginView> showLogin() {
        auto login = std::make_shared<MemberLoginView>();
        modal = presentFromPage(login);
        return login;
    }
    // Fills both fields and calls the button's method, then waits until a request, if one was
    // sent, has been answered and handled.
    void signIn(const std::shared_ptr<MemberLoginView>& login, const std::string& phone,
                const std::string& password) {
        login->textField1()->setText(phone);
        login->textField2()->setText(password);
        login->loginBtn();
        settle();
    }
    bool stillShown() { return page->presentedViewController() != nullptr; }

    std::shared_ptr<ui::NavigationController> modal;
};

TEST_F(MemberLoginViewTest, ChecksStopBeforeAnyRequest) {
    struct Case {
        const char* phone;
        const char* password;
        const char* toast;
    };
    // Blanks, tabs and line breaks alone count as empty, so the second and fourth cases get the
    // same toasts as the truly empty fields.
    const Case cases[] = {{"", "tea12345", "手机号码为空，请重新输入！"},
                          {" \n\t", "tea12345", "手机号码为空，请重新输入！"},
                          {"13800138000", "", "密码为空，请重新输入！"},
                          {"13800138000", "   ", "密码为空，请重新输入！"}};
    auto login = showLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // Each case must send nothing by itself, so the log starts empty.
        server.clearRequests();
        signIn(login, c.phone, c.password);
        EXPECT_TRUE(shows(c.toast));
        EXPECT_TRUE(requestsOf("login").empty());
        clearToasts();
    }
}

TEST_F(MemberLoginViewTest, SignInSavesTheSessionAndCloses) {
    auto login = showLogin();
    // The blanks and the line break around both texts must be gone in the request below.
    signIn(login, " 13800138000 ", "  tea12345\n");
    auto requests = requestsOf("login");
    ASSERT_EQ(requests.size(), 1u);
    // appId is a number; the texts are sent trimmed.
    EXPECT_EQ(requests[0],
              (nlohmann::json{{"appId", 100001}, {"phone", "13800138000"}, {"password", "tea12345"}}));
    EXPECT_TRUE(shows("登陆成功!"));
    const ns::Value record = session();
    // Compared by description, so it doesn't matter whether the record holds a number or a text.
    EXPECT_EQ(record["userId"].description(), "31");
    EXPECT_EQ(record["nickName"].description(), "茶友小林");
    // The password goes to the platform but must not be kept in the saved record.
    EXPECT_FALSE(record.contains("password"));
    EXPECT_EQ(AppState::shared().userId, "31");
    EXPECT_EQ(AppState::shared().userName, "茶友小林");
    EXPECT_EQ(memberInfoUpdates, 1);
    EXPECT_FALSE(stillShown());
}

TEST_F(MemberLoginViewTest, RefusalsAndFailuresKeepThePreviousSession) {
    // Member 99 is not the seeded member 31, so a session overwritten by a failed sign-in would be
    // noticed. The id saved here is read back as userId.
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "99"}, {"phone", "13000000000"}}));
    struct Case {
        const char* name;
        nlohmann::json reply;  // null: the seeded server answers
        Kind fault;
        const char* toast;
    };
    // The seeded server first; the replies of a stand-in after.
    const Case cases[] = {
        {"wrong password", nullptr, Kind::None, "手机号码或密码错误"},
        {"HTTP 500", nullptr, Kind::Http500, "网络连接失败！"},
        {"garbage", nullptr, Kind::Garbage, "网络连接失败！"},
        {"SOAP fault", nullptr, Kind::SoapFault, "网络连接失败！"},
        {"dropped", nullptr, Kind::Drop, "网络连接失败！"},
        {"refused without message", {{"retFlag", false}}, Kind::None, "登录失败！"},
        {"retFlag as text 0", {{"retFlag", "0"}, {"retMsg", ""}}, Kind::None, "登录失败！"},
        {"accepted without a member", {{"retFlag", true}}, Kind::None, "登录失败！"},
    };
    // One screen serves all the cases, so a failure must also leave it ready for another attempt:
    // if it still took a sign-in to be running, the next case would show no toast.
    auto login = showLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("member.ws", "login", c.reply, c.fault);
        // Only the case the seeded server judges itself needs a wrong password. The others send
        // the right one, so the failure can come only from the fault or the prepared reply.
        signIn(login, "13800138000", c.reply.is_null() && c.fault == Kind::None ? "wrong" : "tea12345");
        EXPECT_TRUE(shows(c.toast));
        EXPECT_EQ(session()["userId"].description(), "99");
        EXPECT_EQ(AppState::shared().userId, "99");
        EXPECT_FALSE(login->dicView()->isAnimating());
        EXPECT_TRUE(stillShown());
        // What was typed stays in the field after a failure, so the member can correct it.
        EXPECT_EQ(login->textField2()->text(),
                  c.reply.is_null() && c.fault == Kind::None ? "wrong" : "tea12345");
        clearToasts();
    }
    EXPECT_EQ(memberInfoUpdates, 0);
    // Closing posts nothing.
    login->backBtn();
    loop().drain();
    EXPECT_FALSE(stillShown());
    EXPECT_EQ(memberInfoUpdates, 0);
}

TEST_F(MemberLoginViewTest, ReturnKeysAndLinks) {
    auto login = showLogin();
    login->textField1()->becomeFirstResponder();
    // Return in the phone field moves on to the password; in the password field it only puts the
    // keyboard away.
    login->textFieldShouldReturn(*login->textField1());
    EXPECT_TRUE(login->textField2()->isFirstResponder());
    login->textFieldShouldReturn(*login->textField2());
    EXPECT_FALSE(login->textField2()->isFirstResponder());
    EXPECT_TRUE(requestsOf("login").empty());  // Done does not sign in

    ui::EventInjector(window).tapText("免费注册 >");
    loop().drain();
    auto regist = std::dynamic_pointer_cast<MemberRegisterView>(modal->topViewController());
    ASSERT_TRUE(regist);
    // The registration screen gets a reference to the sign-in screen it was opened from.
    EXPECT_EQ(regist->rootVC(), login);
    // The sign-in screen has to be on top again before its second link can be tapped.
    modal->popViewController(false);
    ui::EventInjector(window).tapText("找回密码 >");
    loop().drain();
    EXPECT_TRUE(std::dynamic_pointer_cast<GetPasswordView>(modal->topViewController()));
}

TEST_F(MemberLoginViewTest, ASecondTapWhileTheSignInIsOnItsWaySendsNothing) {
    auto login = showLogin();
    login->textField1()->setText("13800138000");
    login->textField2()->setText("tea12345");
    // Hold keeps the answer back until releaseHeld(), so both calls fall within one sign-in. The
    // second must be ignored, while the first still completes and closes the screen.
    server.setFault("member.ws", "login", {Kind::Hold});
    login->loginBtn();
    login->loginBtn();
    server.releaseHeld();
    settle();
    EXPECT_EQ(requestsOf("login").size(), 1u);
    EXPECT_FALSE(stillShown());
}

TEST_F(MemberLoginViewTest, LoginViewDismissClosesTheStack) {
    auto login = showLogin();
    // With a second screen on top, closing only the topmost one would not be enough: the
    // notification has to dismiss the whole presented stack.
    modal->pushViewController(std::make_shared<MemberRegisterView>(), false);
    loop().drain();
    ns::NotificationCenter::defaultCenter().post("LoginViewDismiss", nullptr);
    loop().drain();
    EXPECT_FALSE(stillShown());
    EXPECT_EQ(memberInfoUpdates, 1);
}

// Fixture for password recovery, pushed on the navigation stack rather than presented.
class GetPasswordViewTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        // A plain controller beneath, to which the screen can go back once the mail is sent.
        nav->pushViewController(std::make_shared<ui::ViewController>(), false);
        screen = std::make_shared<GetPasswordView>();
        nav->pushViewController(screen, false);
        loop().drain();
    }
    void send(const std::string& phone, const std::string& email) {
        screen->textField1()->setText(phone);
        screen->textField2()->setText(email);
        screen->sendBtn();
        settle();
    }
    std::shared_ptr<GetPasswordView> screen;
};

TEST_F(GetPasswordViewTest, ChecksThenMailsOrRefuses) {
    struct Case {
        const char* phone;
        const char* email;
        const char* toast;
        bool sent;
        bool back;
    };
    const Case cases[] = {
        {"", "lin@tea.test", "手机号码为空，请重新输入！", false, false},
        {"1380013800a", "lin@tea.test", "手机号码格式不对，请重新输入！", false, false},
        {"2380013800", "lin@tea.test", "手机号码格式不对，请重新输入！", false, false},
        {"13800138000", " ", "邮箱地址为空，请重新输入！", false, false},
        {"13800138000", "lin@tea", "邮箱格式不对，请重新输入！", false, false},
        {"13800138000", "other@tea.test", "手机号码与邮箱不匹配", true, false},
        {" 13800138000 ", " lin@tea.test ", "邮件已发送，请查收！", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        server.clearRequests();
        send(c.phone, c.email);
        EXPECT_TRUE(shows(c.toast));
        auto requests = requestsOf("findPassword");
        ASSERT_EQ(requests.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(requests[0]["appId"], "100001");  // text, not a number
            EXPECT_EQ(requests[0]["phone"], "13800138000");
        }
        // True on both sides when the screen is still on top and the case does not go back; a
        // refusal keeps the screen open for another try.
        EXPECT_EQ(nav->topViewController() == screen, !c.back);
        clearToasts();
    }
}

TEST_F(GetPasswordViewTest, FallbacksAndFailures) {
    struct Case {
        nlohmann::json reply;
        Kind fault;
        const char* toast;
    };
    // The last two give no text of their own, one without retMsg and one with an empty one, so the
    // screen falls back on its own wording for failure and success.
    const Case cases[] = {{nullptr, Kind::Drop, "网络连接失败！"},
                          {nullptr, Kind::Http500, "网络连接失败！"},
                          {{{"retFlag", false}}, Kind::None, "邮件发送失败！"},
                          {{{"retFlag", true}, {"retMsg", ""}}, Kind::None, "邮件发送成功，请查收！"}};
    for (const auto& c : cases) {
        answerWith("member.ws", "findPassword", c.reply, c.fault);
        send("13800138000", "lin@tea.test");
        EXPECT_TRUE(shows(c.toast)) << c.toast;
        clearToasts();
    }
}

}  // namespace
