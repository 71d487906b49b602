// Registration in two screens against the local platform server.
#include <gtest/gtest.h>

#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberRegisterView.h"
#include "Classes/Member/MemberRegisterView2.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/Keyboard.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;

// Most tests walk from the first screen to the second on nav: openFirst() pushes, fill() enters
// and submits, second() finds the next screen. Both screens work against the local server, whose
// database supplies the picture code a user would read from the image.
class MemberRegisterViewTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        // Every host gets the same fixed flags, so the outcome doesn't depend on the network of
        // the machine running the tests.
        PublicMethod::setReachabilityFlagsSource(
            [](const std::string&) { return std::optional<uint32_t>(2); });
    }
    void TearDown() override {
        // The source is set through a static function and would outlast this fixture object, so it
        // is taken away before the base class tears down.
        PublicMethod::setReachabilityFlagsSource(nullptr);
        MemberTestBase::TearDown();
    }
    // The first screen pushed over the page, as the member centre's register button does.
    std::shared_ptr<MemberRegisterView> openFirst() {
        auto first = std::make_shared<MemberRegisterView>();
        // The page is handed over before the push because it is where a finished registration must
        // land; the sign-in test expects it on top at the end.
        first->setRootVC(page);
        nav->pushViewController(first, false);
        loop().drain();
        return first;
    }
    // All four fields are overwritten on each call, so nothing carries over from an earlier case.
    // When the entries pass, the second screen is on top of nav once the loop has drained.
    void fill(const std::shared_ptr<MemberRegisterView>& first, const std::string& phone,
              const std::string& password, const std::string& again, const std::string& email) {
        first->textField1()->setText(phone);
        first->textField2()->setText(password);
        first->textField3()->setText(again);
        first->textField4()->setText(email);
        first->registerBtn();
        loop().drain();
    }
    // Null while another screen is on top, so this also serves as the check that the first screen
    // let the entries through. It looks only at nav, not at a modally presented controller.
    std::shared_ptr<MemberRegisterView2> second() {
        return std::dynamic_pointer_cast<MemberRegisterView2>(nav->topViewController());
    }
    // The row exists only after getCode has been answered, so callers settle first. Without a row
    // the result is empty, and the screen would then ask for the code and send nothing.
    std::string pictureCode() {
        auto rows =
            server.database().query("SELECT code FROM member_picture_codes WHERE device = 'DEVICE-0001'");
        return rows.empty() ? std::string() : rows[0]["code"].get<std::string>();
    }
};

TEST_F(MemberRegisterViewTest, FirstScreenChecks) {
    struct Case {
        const char* phone;
        const char* password;
        const char* again;
        const char* email;
        const char* toast;  // nullptr: passes
    };
    // The passing case stays last, since it pushes the second screen and the refused cases expect
    // the first on top. The texts are trimmed before they are checked: " green789 " matches
    // "green789", and "  " counts as an empty password instead of one that differs from "".
    const Case cases[] = {
        {" ", "green789", "green789", "a@b.cn", "手机号码为空，请重新输入！"},
        {"1380013800a", "green789", "green789", "a@b.cn", "手机号码格式不对，请重新输入！"},
        {"138001380001", "green789", "green789", "a@b.cn", "手机号码格式不对，请重新输入！"},
        {"13600136000", "  ", "", "a@b.cn", "密码为空，请重新输入！"},
        {"13600136000", "green789", "green780", "a@b.cn", "两次输入的密码不同，请重新输入！"},
        {"13600136000", "green789", "green789", "", "邮箱格式不对，请重新输入！"},
        {"13600136000", "green789", "green789", "a@b.c", "邮箱格式不对，请重新输入！"},
        {"13600136000", " green789 ", "green789", " tea@corner.teashop ", nullptr},
    };
    auto first = openFirst();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast ? c.toast : "passes");
        fill(first, c.phone, c.password, c.again, c.email);
        if (c.toast) {
            EXPECT_TRUE(shows(c.toast));
            EXPECT_EQ(nav->topViewController(), first);
        } else {
            ASSERT_TRUE(second());
            // What sign-in will send: the trimmed texts.
            EXPECT_EQ(second()->memberInfo().password, "green789");
            EXPECT_EQ(second()->memberInfo().email, "tea@corner.teashop");
        }
        // Two neighbouring cases expect the same phone message, so a toast left over from the
        // first would satisfy the second.
        clearToasts();
    }
}

TEST_F(MemberRegisterViewTest, KeyboardKeepsTheFocusedFieldVisible) {
    auto first = openFirst();
    const ui::Rect rest = first->moveView()->frame();
    first->textField4()->becomeFirstResponder();
    loop().drain();
    const double H = first->sView()->bounds().height();
    // The space needed is the keyboard plus 240 points for the fourth field and its surroundings.
    // If that exceeds the height H, the view rises from its resting 44 by the excess: with need 20
    // above H, y is 24. If it fits, y stays 44.
    const double need = ui::Keyboard::kHeight + 153 + 33 + 54;
    EXPECT_EQ(first->moveView()->frame().y(), need > H ? H - need + 44 : 44);
    first->textFieldShouldReturn(*first->textField4());
    loop().drain();
    // The resting frame is compared only after a second has passed, not straight after Return
    // gives up the focus.
    advance(1);
    EXPECT_EQ(first->moveView()->frame(), rest);
}

TEST_F(MemberRegisterViewTest, RegistrationSignsInAndReturnsToThePage) {
    auto first = openFirst();
    fill(first, "13600136000", "green789", "green789", "new@tea.test");
    auto screen = second();
    ASSERT_TRUE(screen);
    settle();
    // The picture code of getCode shows on the code button.
    ASSERT_TRUE(runUntil([&] { return screen->codeButton()->image() != nullptr; }));
    ASSERT_EQ(requestsOf("getCode").size(), 1u);
    // The id travels as a string here but as a number in registerNew below. The JSON comparison
    // treats the two as different, so both expectations pin the type as well.
    EXPECT_EQ(requestsOf("getCode")[0], (nlohmann::json{{"appId", "100001"}}));

    struct Check {
        const char* nick;
        const char* code;
        const char* toast;
    };
    // Each case breaks one rule and is refused before anything is sent, which the empty
    // registerNew list afterwards confirms. The long name has eleven characters; the ten-character
    // one used next passes, so the limit counts characters, not UTF-8 bytes.
    for (const Check& c :
         {Check{"", "x", "请输入昵称"}, Check{"一二三四五六七八九十一", "x", "昵称超长,请重输"},
          Check{"新茶友", "", "请输入验证码"}}) {
        screen->nickNameText()->setText(c.nick);
        screen->codeText()->setText(c.code);
        screen->registerBtn();
        loop().drain();
        EXPECT_TRUE(shows(c.toast)) << c.toast;
        clearToasts();
    }
    EXPECT_TRUE(requestsOf("registerNew").empty());

    // A wrong code stays on the screen with the platform's message.
    screen->nickNameText()->setText("一二三四五六七八九十");  // ten is allowed
    screen->codeText()->setText("0000");
    screen->registerBtn();
    // Unlike the local checks, a wrong code is judged by the server, so this waits for the reply
    // and not just for the loop.
    settle();
    EXPECT_TRUE(shows("验证码错误"));
    EXPECT_EQ(second(), screen);
    clearToasts();

    screen->girlBtn();
    // The code is read only now, so it is whatever the row holds after the refused attempt.
    screen->codeText()->setText(pictureCode());
    screen->registerBtn();
    settle();
    // The refused attempt was sent too, so the last request is the one to inspect.
    auto sent = requestsOf("registerNew").back();
    EXPECT_EQ(sent["appId"], 100001);
    EXPECT_EQ(sent["sex"], "0");
    EXPECT_EQ(sent["password"], "green789");
    EXPECT_EQ(sent["email"], "new@tea.test");
    EXPECT_EQ(sent["nickName"], "一二三四五六七八九十");
    EXPECT_TRUE(shows("注册成功"));
    // Both registration screens are gone, and the session below is filled without a separate
    // sign-in by the user.
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_EQ(session()["nickName"].description(), "一二三四五六七八九十");
    EXPECT_EQ(session()["phone"].description(), "13600136000");
    EXPECT_GE(memberInfoUpdates, 1);
    auto members = server.database().query("SELECT sex FROM members WHERE phone = '13600136000'");
    EXPECT_EQ(members[0]["sex"], "0");
}

TEST_F(MemberRegisterViewTest, TakenPhoneGoesBackAndFailuresStay) {
    auto first = openFirst();
    // This phone already belongs to a member on the test server, so the refusal comes from the
    // platform and not from the first screen's format check.
    fill(first, "13800138000", "green789", "green789", "lin@tea.test");
    auto screen = second();
    ASSERT_TRUE(screen);
    settle();
    screen->nickNameText()->setText("重名");
    screen->codeText()->setText(pictureCode());
    screen->registerBtn();
    settle();
    EXPECT_TRUE(shows("该手机号码已注册，请换一个"));
    EXPECT_EQ(nav->topViewController(), first);
    EXPECT_EQ(first->textField1()->text(), "13800138000");  // entries kept
    clearToasts();

    fill(first, "13600136009", "green789", "green789", "lin@tea.test");
    // The earlier second screen was popped with the refusal, so the pointer has to be fetched
    // again after the new push.
    screen = second();
    settle();
    // A dropped connection, an error status and an unreadable body must all end alike: the same
    // message, the same screen, no session. The code only has to be non-empty, because the faulted
    // reply decides the outcome.
    for (Kind fault : {Kind::Drop, Kind::Http500, Kind::Garbage}) {
        server.setFault("member.ws", "registerNew", {fault, 0});
        screen->nickNameText()->setText("茶友");
        screen->codeText()->setText("ABCD");
        screen->registerBtn();
        settle();
        EXPECT_TRUE(shows("网络连接失败！"));
        EXPECT_EQ(second(), screen);
        EXPECT_TRUE(session().isMissing());
        clearToasts();
    }
}

TEST_F(MemberRegisterViewTest, BegunFromSignInClosesTheSignInScreen) {
    auto login = std::make_shared<MemberLoginView>();
    // The sign-in screen lives in its own navigation controller, so the registration screens are
    // looked up on modal; second() would search the wrong stack.
    auto modal = presentFromPage(login);
    login->registerBtn();
    loop().drain();
    auto first = std::dynamic_pointer_cast<MemberRegisterView>(modal->topViewController());
    ASSERT_TRUE(first);
    first->textField1()->setText("13600136005");
    first->textField2()->setText("green789");
    first->textField3()->setText("green789");
    first->textField4()->setText("x@tea.test");
    first->registerBtn();
    loop().drain();
    auto screen = std::dynamic_pointer_cast<MemberRegisterView2>(modal->topViewController());
    ASSERT_TRUE(screen);
    settle();
    screen->nickNameText()->setText("从登录来");
    screen->codeText()->setText(pictureCode());
    screen->registerBtn();
    settle();
    // Finishing must dismiss the whole modal stack, sign-in screen included, and not merely pop
    // back to it.
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(session()["nickName"].description(), "从登录来");
    EXPECT_GE(memberInfoUpdates, 2);  // the second screen and the sign-in screen
}

}  // namespace
