// The four editors of the member's account: their checks in order, the request each sends, the
// session after a success and after a refusal, and the ways out.
#include <gtest/gtest.h>

#include "Classes/Member/ChangeEmailView.h"
#include "Classes/Member/ChangeNickNameView.h"
#include "Classes/Member/ChangePasswordView.h"
#include "Classes/Member/ChangePersonSignView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using nlohmann::json;
using platform_server::Fault;

// Drives the account editors through their save button and checks what the member sees, what
// reaches the server and what the stored session holds afterwards. SetUp stores member 31 before a
// test opens an editor, because the editors fill their fields from that record. A test types into
// the fields, saves, waits for the call to settle and then looks at toasts, recorded requests and
// the session. Toasts add up until cleared, so they are cleared between steps to keep an old one
// from satisfying the next check. Some tests change the shared user id to act as another member.
class ProfileEditorsTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "31"},
                                                                   {"phone", "13800138000"},
                                                                   {"nickName", "茶友小林"},
                                                                   {"email", "lin@tea.test"},
                                                                   {"signName", "一盏清茶"}}));
    }
    // Returns the editor with its concrete type, so a test can open one and reach its fields in a
    // single step. The drain lets the push take effect before the fields are read.
    template <class Editor>
    std::shared_ptr<Editor> open(std::shared_ptr<Editor> editor) {
        nav->pushViewController(editor, false);
        loop().drain();
        return editor;
    }
    // Taps the save button and waits for the call, if one starts.
    void save(ProfileEditorView& editor) {
        editor.doneBtn();
        settle();
    }
    // Compares identity, not type: the test's own pointer keeps a closed editor alive, so being
    // alive says nothing about being on screen.
    bool onTop(const std::shared_ptr<ui::ViewController>& screen) {
        return nav->topViewController() == screen;
    }
};

// Goes through the three outcomes in turn: refused by the editor itself, refused by the platform,
// and accepted.
TEST_F(ProfileEditorsTest, EmailChecksSendsAndWritesTheSession) {
    auto editor = open(std::make_shared<ChangeEmailView>());
    EXPECT_EQ(editor->textField1()->text(), "lin@tea.test");
    // The rows are blank text, a domain without a dot, a space inside the address and nothing
    // before the @ sign. The first has its own message and the others share one.
    struct Case {
        const char* typed;
        const char* toast;
    } refused[] = {{"  \n", "内容为空，请重新输入！"},
                   {"lin@tea", "邮箱格式不对，请重新输入！"},
                   {"lin tea@tea.test", "邮箱格式不对，请重新输入！"},
                   {"@tea.test", "邮箱格式不对，请重新输入！"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        editor->textField1()->setText(c.typed);
        save(*editor);
        EXPECT_TRUE(shows(c.toast));
        EXPECT_TRUE(requestsOf("updateEmail").empty());
        // A refused address stays in the field, so the member can correct it instead of typing it
        // again.
        EXPECT_EQ(editor->textField1()->text(), c.typed);
        clearToasts();
    }

    // The platform's refusal leaves the editor open and the session as it was.
    editor->textField1()->setText("taken@tea.test");
    // The refusal carries an empty message, so the toast expected below is the editor's own
    // wording.
    answerWith("member.ws", "updateEmail", {{"retFlag", false}, {"retMsg", ""}}, Fault::Kind::None);
    save(*editor);
    EXPECT_TRUE(shows("邮箱修改失败！"));
    EXPECT_TRUE(onTop(editor));
    EXPECT_EQ(session()["email"], "lin@tea.test");
    clearToasts();

    // The canned refusal is removed first. The fresh editor is pushed over the refused one, and
    // the last check of this test is about the fresh one.
    server.clearFaults();
    editor = open(std::make_shared<ChangeEmailView>());
    editor->textField1()->setText("  lin.new@tea.example ");
    answerWith("member.ws", "updateEmail", {{"retFlag", true}, {"retMsg", ""}}, Fault::Kind::None);
    save(*editor);
    auto requests = requestsOf("updateEmail");
    ASSERT_FALSE(requests.empty());
    // Comparing the dumps fixes the value types as well as the values: the app id must be the
    // string "100001", and a number would print without quotes. Keys are sorted by the library, so
    // their order does not matter. The address has lost the spaces typed around it.
    EXPECT_EQ(requests.back().dump(),
              json::parse(R"({"appId":"100001","id":"31","email":"lin.new@tea.example"})").dump());
    EXPECT_TRUE(shows("邮箱修改成功！"));
    EXPECT_EQ(session()["email"], "lin.new@tea.example");
    // Saving one field must leave the rest of the record in place.
    EXPECT_EQ(session()["nickName"], "茶友小林");
    EXPECT_FALSE(onTop(editor));
}

// The held answer keeps the first call open while the button is tapped again. The button is called
// directly, since the save helper would wait for a call that cannot finish before releaseHeld.
TEST_F(ProfileEditorsTest, ASecondSaveWhileTheFirstIsOnItsWaySendsNothing) {
    auto editor = open(std::make_shared<ChangeEmailView>());
    editor->textField1()->setText("new@tea.test");
    server.setFault("member.ws", "updateEmail", {Fault::Kind::Hold});
    editor->doneBtn();
    editor->doneBtn();
    server.releaseHeld();
    settle();
    EXPECT_EQ(requestsOf("updateEmail").size(), 1u);
    EXPECT_EQ(session()["email"], "new@tea.test");
}

// Uses no canned replies: the local platform answers from its own database, so a success is
// checked both in the member's row and in the session.
TEST_F(ProfileEditorsTest, EditorsAgainstThePlatform) {
    // E-mail and signature reach the platform's record, and the session follows.
    auto email = open(std::make_shared<ChangeEmailView>());
    email->textField1()->setText("lin.new@tea.example");
    save(*email);
    EXPECT_TRUE(shows("邮箱修改成功！"));
    EXPECT_EQ(server.database().query("SELECT email FROM members WHERE id = 31")[0]["email"],
              "lin.new@tea.example");
    EXPECT_EQ(session()["email"], "lin.new@tea.example");
    clearToasts();

    auto sign = open(std::make_shared<ChangePersonSignView>());
    // Two blanks are accepted here, although the e-mail editor treats blank text as empty.
    // Signatures are not trimmed, neither in the request nor in the session.
    sign->textView1()->setText("  ");
    save(*sign);
    EXPECT_EQ(requestsOf("updateSignName").back()["signName"], "  ") << "a signature is sent as typed";
    EXPECT_EQ(session()["signName"], "  ");
    clearToasts();

    // A member the platform does not know: its refusal, nothing written.
    AppState::shared().userId = "999";
    // The user id was changed to 999 while the stored record stayed that of member 31. The
    // unchanged e-mail below shows that the refusal wrote nothing over it.
    auto other = open(std::make_shared<ChangeEmailView>());
    other->textField1()->setText("ghost@tea.test");
    save(*other);
    EXPECT_TRUE(shows("会员不存在"));
    EXPECT_EQ(session()["email"], "lin.new@tea.example");
    EXPECT_TRUE(onTop(other));
}

// The limit is 16 characters and the counter shows what is left, never less than 0. Three
// characters leave 13, sixteen leave 0, and seventeen still show 0 but bring a toast with the
// excess of 1.
TEST_F(ProfileEditorsTest, SignatureCounterAndLimit) {
    auto editor = open(std::make_shared<ChangePersonSignView>());
    EXPECT_EQ(editor->textView1()->text(), "一盏清茶");
    EXPECT_EQ(editor->wordNumLabel()->text(), "16") << "whatever the text, at first";
    struct Step {
        const char* text;
        const char* counter;
        const char* toast;  // nullptr: none
    } steps[] = {
        {"一二三", "13", nullptr},
        {"一二三四五六七八九十一二三四五六", "0", nullptr},
        {"一二三四五六七八九十一二三四五六七", "0", "超出1字"},
        {"ab", "14", nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        editor->textView1()->setText(s.text);
        // The change callback is called by hand after the text is set, as it is what recounts. It
        // counts characters and not bytes: sixteen Chinese characters take 48 bytes in UTF-8 and
        // still fit.
        editor->textViewDidChange(*editor->textView1());
        loop().drain();
        EXPECT_EQ(editor->wordNumLabel()->text(), s.counter);
        if (s.toast) {
            EXPECT_TRUE(shows(s.toast));
        }
        clearToasts();
    }

    // What the counter refuses is not sent either.
    editor->textView1()->setText("一二三四五六七八九十一二三四五六七八九十");
    // Twenty characters are four over the limit, and saving checks the length again without
    // relying on the counter.
    save(*editor);
    EXPECT_TRUE(shows("超出4字"));
    EXPECT_TRUE(requestsOf("updateSignName").empty());
    clearToasts();
    editor->textView1()->setText("");
    save(*editor);
    EXPECT_TRUE(shows("内容为空，请重新输入！"));

    editor->textView1()->setText("一二三四五六七八九十一二三四五六");
    save(*editor);
    // Exactly one request proves that neither the overlong nor the empty signature was sent.
    // Sixteen characters, the limit itself, are accepted.
    ASSERT_EQ(requestsOf("updateSignName").size(), 1u);
    EXPECT_EQ(
        requestsOf("updateSignName")[0].dump(),
        json::parse(R"({"appId":"100001","id":"31","signName":"一二三四五六七八九十一二三四五六"})").dump());
    EXPECT_TRUE(shows("签名修改成功！"));
    EXPECT_EQ(session()["signName"], "一二三四五六七八九十一二三四五六");
}

// First the editor's own refusals, then the platform's, then a success, after which the session
// and the settings file are searched for traces of the password.
TEST_F(ProfileEditorsTest, PasswordChecksInOrderAndNothingKept) {
    auto editor = open(std::make_shared<ChangePasswordView>());
    // The rows follow the order of the checks: old password, new password, then equality. With all
    // three empty just the first message appears, and an empty confirmation counts as a mismatch,
    // without a message of its own.
    struct Case {
        const char *oldPassword, *password, *confirmation, *toast;
    } refused[] = {
        {"", "", "", "原密码为空，请重新输入！"},
        {" ", "new12345", "new12345", "原密码为空，请重新输入！"},
        {"tea12345", "  ", "", "新密码为空，请重新输入！"},
        {"tea12345", "new12345", "", "两次输入的密码不同，请重新输入！"},
        {"tea12345", "new12345", "new12346", "两次输入的密码不同，请重新输入！"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.toast);
        editor->textField1()->setText(c.oldPassword);
        editor->textField2()->setText(c.password);
        editor->textField3()->setText(c.confirmation);
        save(*editor);
        EXPECT_TRUE(shows(c.toast));
        EXPECT_TRUE(requestsOf("updatePassword").empty());
        clearToasts();
    }
    // A copy of the whole record, compared at the end so that an added field would be noticed as
    // well as a changed one.
    const ns::Value before = session();
    editor->textField1()->setText("wrong999");
    editor->textField2()->setText("fresh2026");
    // The blanks around the confirmation do not make it differ. The request goes out, and the
    // refusal that follows is the platform's, about the old password.
    editor->textField3()->setText(" fresh2026 ");
    save(*editor);
    EXPECT_TRUE(shows("原密码错误"));
    EXPECT_TRUE(onTop(editor));
    clearToasts();

    // Just the old password is typed again; the other two fields still hold their text after the
    // refusal.
    editor->textField1()->setText(" tea12345");
    save(*editor);
    auto requests = requestsOf("updatePassword");
    // One request for the wrong old password and one for the right one, none from the refused
    // rows.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].dump(),
              json::parse(R"({"appId":"100001","id":"31","oldPassword":"tea12345","password":"fresh2026"})")
                  .dump());
    EXPECT_TRUE(shows("密码修改成功！"));
    EXPECT_FALSE(onTop(editor));
    EXPECT_EQ(session(), before) << "nothing of the passwords is kept";
    const std::string settings =
        ns::FileManager::readFile(ns::UserDefaults::standardUserDefaults().file()).value_or("");
    // The file is searched as raw text, so the password would be found under whatever key it was
    // stored.
    EXPECT_EQ(settings.find("fresh2026"), std::string::npos);
}

// The nickname editor stands on the sign-in's own modal stack here, so leaving it, by success or
// by the back button, has to close the whole sign-in and not just the editor.
TEST_F(ProfileEditorsTest, NicknameFromTheSignInAndItsWayOut) {
    AppState::shared().userId = "33";
    auto login = std::make_shared<MemberLoginView>();
    auto modal = presentFromPage(login);
    auto editor = std::make_shared<ChangeNickNameView>(ns::Value(ns::Dictionary{{"nickName", "新茶友"}}));
    modal->pushViewController(editor, false);
    loop().drain();
    EXPECT_EQ(editor->textField1()->text(), "新茶友");
    // Nothing may have been sent by the two refusals: blanks alone count as empty, and eleven
    // characters are one too many.
    struct Case {
        const char *typed, *toast;
    } refused[] = {{"   ", "昵称为空，请重新输入！"}, {"一二三四五六七八九十一", "昵称超长，请重新输入！"}};
    for (const auto& c : refused) {
        editor->textField1()->setText(c.typed);
        editor->doneBtn();
        settle();
        EXPECT_TRUE(shows(c.toast));
        clearToasts();
    }
    EXPECT_TRUE(requestsOf("updateNickName").empty());

    // Ten characters with a blank at each end make twelve, yet they pass: the text is trimmed
    // before its length is measured.
    editor->textField1()->setText(" 一二三四五六七八九十 ");
    editor->doneBtn();
    settle();
    EXPECT_EQ(requestsOf("updateNickName")[0].dump(),
              json::parse(R"({"appId":"100001","id":"33","nickName":"一二三四五六七八九十"})").dump());
    EXPECT_TRUE(shows("昵称修改成功！"));
    EXPECT_EQ(session()["nickName"], "一二三四五六七八九十");
    // The name lives in two places, the stored record and the shared state, and both must follow.
    EXPECT_EQ(AppState::shared().userName, "一二三四五六七八九十");
    EXPECT_FALSE(page->presentedViewController()) << "the sign-in closes with the editor";
    EXPECT_EQ(memberInfoUpdates, 1);

    // A second time the platform refuses; the back button leaves it for later, signed in.
    modal = presentFromPage(std::make_shared<MemberLoginView>());
    // An empty dictionary has no nickname to offer, so the test types one. Member 33 has already
    // changed the name above, and the platform itself refuses the second change.
    editor = std::make_shared<ChangeNickNameView>(ns::Value(ns::Dictionary{}));
    modal->pushViewController(editor, false);
    loop().drain();
    editor->textField1()->setText("再改");
    editor->doneBtn();
    settle();
    EXPECT_TRUE(shows("昵称只能设置一次"));
    EXPECT_EQ(modal->topViewController(), editor);
    // The tap goes through the window at the back button's place, so hit testing and the button's
    // wiring are covered too.
    ASSERT_TRUE(ui::EventInjector(window).tap({25, 42}));
    loop().drain();
    EXPECT_FALSE(page->presentedViewController());
    EXPECT_EQ(AppState::shared().userId, "33");
}

}  // namespace
