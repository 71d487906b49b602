// The SMS account screens: the field block, the code request with its picture code and shared
// countdown, and sign-in, registration, reset and verification against the local server.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Member/PopImageCodeView.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/Member/SMSRegistViewController.h"
#include "Classes/Member/SMSRequestSend.h"
#include "Classes/Member/SMSResetPsdViewController.h"
#include "Classes/Member/SMSVerifyPhoneViewController.h"
#include "Classes/ShareFunction/DeviceHardware.h"
#include "Platform/UIKit/Keyboard.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;

// Runs the SMS account screens against the local server, from the layout of their form to the
// closing of the sign-in. Most tests present the sign-in screen and move on from it in its modal
// stack; the others push one screen on the page's stack. Codes that a person would read from a
// message or a picture are read from the server's database. The wait time and the countdown live
// in the shared AppState and not in a screen, which is why they carry over from one screen to the
// next and why a test may have to reset them.
class SMSScreensTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        AppState::shared().smsEnabled = true;
    }
    // Must come before top(), which looks into the modal stack stored here. The sign-in is kept as
    // well, so that tests can check that they return to this very screen.
    std::shared_ptr<SMSLoginViewController> showLogin() {
        login = std::make_shared<SMSLoginViewController>();
        modal = presentFromPage(login);
        return login;
    }
    // Gives null when the screen on top is of another type, so a check of the result also tells
    // whether the right screen opened.
    template <class Screen>
    std::shared_ptr<Screen> top() {
        return std::dynamic_pointer_cast<Screen>(modal->topViewController());
    }
    std::string smsCode(const std::string& phone) {
        // Newest first, because a phone may have several codes, and a test may have planted an
        // older one. Without a row the result is empty, and the test fails on its checks instead
        // of on a missing element.
        auto rows =
            server.database().query("SELECT code FROM sms_codes WHERE phone = ? ORDER BY id DESC", {phone});
        return rows.empty() ? std::string() : rows[0]["code"].get<std::string>();
    }
    std::string pictureCode() {
        // Picture codes are looked up by device and not by phone, since the row is stored under
        // the device's name.
        auto rows =
            server.database().query("SELECT code FROM member_picture_codes WHERE device = 'DEVICE-0001'");
        return rows.empty() ? std::string() : rows[0]["code"].get<std::string>();
    }
    // A code for the phone through the screen's code button; the chain runs to its end.
    void requestCode(SMSScreen& screen) {
        screen.smsRequestBtn();
        settle();
    }

    std::shared_ptr<SMSLoginViewController> login;
    std::shared_ptr<ui::NavigationController> modal;
};

// Covers the form alone, without a request: geometry, tags, keyboards, the movement of the focus
// and the password's visibility.
TEST_F(SMSScreensTest, FormRowsTagsAndReturnKeys) {
    auto screen = std::make_shared<SMSRegistViewController>();
    nav->pushViewController(screen, false);
    loop().drain();
    const double W = screen->winWidth();
    EXPECT_EQ(W, 320);
    auto form = screen->form();
    // The height of 176 is four rows of 44.
    EXPECT_EQ(form->frame(), (ui::Rect{0, 79, W, 176}));
    // At a width of 320 these are 230, 230, 206 and 130. The first two end at 305, 15 points from
    // the right edge. The last ends at 205, exactly where the code button begins (320 - 115).
    const double widths[] = {W - 90, W - 90, W - 114, W - 190};
    for (int i = 0; i < 4; ++i) {
        auto field = form->field(i);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->tag(), 1001 + i);
        // The y is 0 for all four fields because a frame is relative to its own row and not to the
        // form.
        EXPECT_EQ(field->frame(), (ui::Rect{75, 0, widths[i], 44}));
        EXPECT_EQ(field->returnKeyType(), i == 3 ? ui::ReturnKeyType::Done : ui::ReturnKeyType::Next);
    }
    EXPECT_EQ(form->field(0)->keyboardType(), ui::KeyboardType::NumberPad);
    form->field(0)->setText("138");
    // The field has to be in editing before the clear button is asked about, and it needs some
    // text to clear.
    ASSERT_TRUE(form->field(0)->becomeFirstResponder());
    EXPECT_TRUE(form->field(0)->showsClearButton()) << "a clear button while editing";
    EXPECT_EQ(form->field(3)->keyboardType(), ui::KeyboardType::Default);
    EXPECT_TRUE(form->field(2)->isSecureTextEntry());
    EXPECT_EQ(form->field(0)->placeholder(), "请输入您的手机号码");

    form->field(1)->becomeFirstResponder();
    // Return in a Next field hands the focus to the field below.
    form->textFieldShouldReturn(*form->field(1));
    EXPECT_TRUE(form->field(2)->isFirstResponder());
    form->textFieldShouldReturn(*form->field(3));
    EXPECT_FALSE(form->field(3)->isFirstResponder());

    // The eye button shows the password in clear, and hides it again.
    screen->showPsdBtn();
    EXPECT_FALSE(form->field(2)->isSecureTextEntry());
    screen->showPsdBtn();
    EXPECT_TRUE(form->field(2)->isSecureTextEntry());
    // Code button in the code row, submit 35 points under the form.
    EXPECT_EQ(screen->codeButton()->frame(), (ui::Rect{W - 115, 7, 100, 30}));
    EXPECT_EQ(screen->submitButton()->frame(), (ui::Rect{0, 79 + 176 + 35, W, 44}));
    EXPECT_EQ(screen->submitButton()->title(), "立即注册");
}

// The signature is the MD5 of pieces in a fixed order: phone characters 1-4, app id 5-8, phone
// 5-8, app id 1-4, the whole key, phone 9-11. For 13800138000 the phone's pieces are 1380, 0138
// and 000; for 10000123 the app id's are 1000 and 0123. The expected strings are split at the same
// places.
TEST_F(SMSScreensTest, SignatureWindowsAndShortAppIds) {
    EXPECT_EQ(SMSRequestSend::verifyCode("13800138000", "10000123", "K23456789012345"),
              DeviceHardware::md5("1380"
                                  "0123"
                                  "0138"
                                  "1000"
                                  "K23456789012345"
                                  "000"));
    // Shorter app ids give what they have: "100001" has characters 5-6 only.
    EXPECT_EQ(SMSRequestSend::verifyCode("13800138000", "100001", "K"), DeviceHardware::md5("1380"
                                                                                            "01"
                                                                                            "0138"
                                                                                            "1000"
                                                                                            "K"
                                                                                            "000"));
    // An app id of two characters has nothing at positions 5-8, so that piece drops out, and its
    // first piece is the whole "42".
    EXPECT_EQ(SMSRequestSend::verifyCode("13800138000", "42", "K"), DeviceHardware::md5("1380"
                                                                                        "0138"
                                                                                        "42"
                                                                                        "K"
                                                                                        "000"));
    // With both numbers empty just the key is left to hash.
    EXPECT_EQ(SMSRequestSend::verifyCode("", "", "K"), DeviceHardware::md5("K"));
    EXPECT_EQ(SMSRequestSend::verifyCode("13800138000", "100001", "K").size(), 32u);
}

// Follows one sign-in screen through its own checks, an unverified phone, failed connections and
// at last a success.
TEST_F(SMSScreensTest, SignInChecksAndOutcomes) {
    showLogin();
    struct Check {
        const char* phone;
        const char* password;
        const char* toast;
    };
    // The first number has ten digits instead of eleven; the second row has a good number but no
    // password. Both are stopped before a request.
    for (const Check& c :
         {Check{"1380013800", "x", "手机号码不正确!"}, Check{"13800138000", "", "密码不能为空!"}}) {
        login->textField1()->setText(c.phone);
        login->textField2()->setText(c.password);
        login->loginBtn();
        settle();
        EXPECT_TRUE(shows(c.toast));
        clearToasts();
    }
    EXPECT_TRUE(requestsOf("smsLogin").empty());

    // Not verified yet: a prompt, no session, the verification screen with the reply's number.
    login->textField1()->setText("13900139000");
    login->textField2()->setText("verify888");
    login->loginBtn();
    // Checked before settling, as the waiting notice stands just while the call is on its way;
    // after it the notice must be gone.
    EXPECT_TRUE(shows("请稍后..."));
    settle();
    EXPECT_FALSE(shows("请稍后..."));
    // The SMS service takes the app id as a number, so the string "100001" would not compare equal
    // here.
    EXPECT_EQ(requestsOf("smsLogin")[0],
              (nlohmann::json{{"appId", 100001}, {"phone", "13900139000"}, {"password", "verify888"}}));
    EXPECT_TRUE(shows("请先验证手机号码"));
    EXPECT_TRUE(session().isMissing());
    auto verify = top<SMSVerifyPhoneViewController>();
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->textField1()->text(), "13900139000");
    EXPECT_FALSE(verify->textField1()->isEnabled());
    // Returns to the same sign-in screen, whose fields the next steps use again.
    modal->popViewController(false);
    clearToasts();

    // A dropped connection, an error status and an unreadable body must look the same to the
    // member: one message and no session.
    for (Kind fault : {Kind::Drop, Kind::Http500, Kind::Garbage}) {
        server.setFault("sms.ws", "smsLogin", {fault, 0});
        login->textField1()->setText("13800138000");
        login->textField2()->setText("tea12345");
        login->loginBtn();
        settle();
        EXPECT_TRUE(shows("网络连接失败！"));
        EXPECT_TRUE(session().isMissing());
        clearToasts();
    }
    server.clearFaults();
    // The number and password typed in the last round of the loop are still in the fields.
    login->loginBtn();
    settle();
    EXPECT_TRUE(shows("登录成功"));
    EXPECT_EQ(session()["phoneState"].description(), "2");
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(memberInfoUpdates, 1);
}

// A true retFlag is not enough for a sign-in. Without a known phone state the screen stays, no
// record is written and the failure message appears, even when the reply's own text speaks of
// success.
TEST_F(SMSScreensTest, OtherPhoneStatesAreNoSuccess) {
    showLogin();
    for (const nlohmann::json& reply :
         {nlohmann::json{{"retFlag", true}, {"retMsg", "登录成功"}, {"phoneState", 0}, {"id", 5}},
          nlohmann::json{{"retFlag", true}, {"phoneState", "7"}}, nlohmann::json{{"retFlag", false}}}) {
        // Takes the place of the platform's own method, so that replies it would not give by
        // itself can be tried.
        server.registerMethod(
            "sms.ws", "smsLogin",
            [reply](const nlohmann::json&, platform_server::MethodContext&) { return reply; });
        login->textField1()->setText("13800138000");
        login->textField2()->setText("tea12345");
        login->loginBtn();
        settle();
        EXPECT_TRUE(shows("登陆失败！")) << reply;
        EXPECT_TRUE(session().isMissing());
        EXPECT_EQ(top<SMSLoginViewController>(), login);
        clearToasts();
    }
}

// Follows one new member through the whole chain: phone check, picture code, message, countdown
// across screens and registration. The steps build on one another, so their order matters.
TEST_F(SMSScreensTest, RegistrationWithPictureCodeAndSharedCountdown) {
    showLogin();
    login->registBtn();
    loop().drain();
    auto regist = top<SMSRegistViewController>();
    ASSERT_TRUE(regist);
    const std::string phone = "13600136100";
    // Ten digits: refused on the device, before the phone check is sent.
    regist->textField1()->setText("1360013610");
    requestCode(*regist);
    EXPECT_TRUE(shows("手机号码不正确!"));
    EXPECT_TRUE(requestsOf("checkPhoneState").empty());
    clearToasts();

    // A code sent to this number a few minutes ago: the platform now wants a picture code.
    server.database().run(
        "INSERT INTO sms_codes (appId, phone, code, sentAt, expiresAt) VALUES (100001, ?, '111111', "
        "strftime('%s','now') - 120, 0)",
        {phone});
    regist->textField1()->setText(phone);
    requestCode(*regist);
    // The check type tells the platform what the code is for. Registration sends 0, while the
    // reset screen sends 1 and the verification screen 2.
    EXPECT_EQ(requestsOf("checkPhoneState")[0],
              (nlohmann::json{{"appId", 100001}, {"phone", phone}, {"phoneCheckType", 0}}));
    EXPECT_TRUE(AppState::shared().needImageCode);
    auto panel = regist->requestSend()->imageCodeView();
    // Having a panel is not enough; its superview shows that it is really on screen.
    ASSERT_TRUE(panel && panel->superview());
    EXPECT_TRUE(panel->textField()->isFirstResponder());
    EXPECT_TRUE(regist->codeButton()->isEnabled());  // not touched before sendSMS
    settle();
    ASSERT_TRUE(runUntil([&] { return panel->imageCodeButton()->image() != nullptr; }));
    advance(ui::Keyboard::kAnimationDuration);
    // The frame is measured from the panel's top, so the box ends its ride with its top edge 100
    // points above the keyboard.
    EXPECT_EQ(panel->inputBoxView()->frame().y(), panel->bounds().height() - ui::Keyboard::kHeight - 100);
    const auto& moves = ui::View::recordedAnimations();
    // Other animations may have been recorded too, so one matching record among them is enough.
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [](const ui::AnimationRecord& r) {
        return r.duration == ui::Keyboard::kAnimationDuration &&
               static_cast<int>(r.curve) == ui::Keyboard::kAnimationCurve &&
               (r.options & ui::AnimationOptionBeginFromCurrentState);
    })) << "the box rides the keyboard in its duration and curve";

    // Confirm without a code, then with a wrong one: the panel stays.
    panel->confirmBtn();
    // No settling is needed: an empty code is refused without a request.
    EXPECT_TRUE(shows("请输入验证码!"));
    panel->textField()->setText("0000");
    EXPECT_FALSE(panel->textField()->showsClearButton()) << "the picture button stands where it would be";
    panel->confirmBtn();
    // The button is locked as soon as sendSMS is on its way, and the refusal must unlock it, or
    // the member could not try again.
    EXPECT_FALSE(regist->codeButton()->isEnabled());
    settle();
    EXPECT_TRUE(shows("图形验证码错误"));
    EXPECT_TRUE(regist->codeButton()->isEnabled());
    EXPECT_TRUE(panel->superview());
    clearToasts();

    const std::string picture = pictureCode();
    panel->textField()->setText(picture);
    panel->confirmBtn();
    settle();
    // The last request is taken because the wrong picture code sent one before it.
    auto sent = requestsOf("sendSMS").back();
    EXPECT_EQ(sent["appId"], 100001);
    EXPECT_EQ(sent["imageCode"], picture);
    // Recomputed with the function whose layout SignatureWindowsAndShortAppIds pins down, so this
    // line just proves that the screen passes the right phone and app id.
    EXPECT_EQ(sent["verifyCode"], SMSRequestSend::verifyCode(phone, "100001", "Lm0r4-SmsK3y-15"));
    EXPECT_TRUE(shows("验证码已发送"));
    advance(ui::Keyboard::kAnimationDuration);
    loop().drain();
    EXPECT_FALSE(panel->superview());  // closed with the keyboard
    // waitTime 1: sixty seconds, one gone at once.
    EXPECT_EQ(AppState::shared().smsWaitTiem, 60);
    EXPECT_EQ(AppState::shared().countdownSecond, 59);
    EXPECT_FALSE(regist->codeButton()->isEnabled());
    EXPECT_EQ(regist->codeButton()->title(ui::ControlStateDisabled), "59秒");

    // Back to sign-in after 10 s, then the reset screen: the count shows there too.
    advance(10);
    // Leaving the screen must not stop the count, since it belongs to the shared state.
    regist->backBtn();
    loop().drain();
    login->forgetBtn();
    loop().drain();
    auto reset = top<SMSResetPsdViewController>();
    ASSERT_TRUE(reset);
    EXPECT_FALSE(reset->codeButton()->isEnabled());
    // The title is compared with the shared count and not with a fixed number, which is the point
    // here: a screen opened later shows the same count.
    EXPECT_EQ(reset->codeButton()->title(ui::ControlStateDisabled),
              std::to_string(AppState::shared().countdownSecond) + "秒");
    // Sixty seconds are more than what is left of the count, so this also shows that it stops at 0
    // and does not run below.
    advance(60);
    EXPECT_EQ(AppState::shared().countdownSecond, 0);
    EXPECT_TRUE(reset->codeButton()->isEnabled());
    EXPECT_EQ(reset->codeButton()->currentTitle(), "获取验证码");
    reset->backBtn();
    loop().drain();

    // The code registers the member and closes the whole SMS stack.
    login->registBtn();
    loop().drain();
    // Going back dropped the earlier registration screen, so the new one has to be fetched and
    // filled from the start.
    regist = top<SMSRegistViewController>();
    regist->textField1()->setText(phone);
    regist->textField2()->setText("短信茶友");
    regist->textField3()->setText("leaf2024");
    // The newest row counts: the older code planted above for this phone must not be picked up.
    regist->textField4()->setText(smsCode(phone));
    regist->rigistBtn();
    settle();
    EXPECT_EQ(requestsOf("smsRegist").back(), (nlohmann::json{{"appId", 100001},
                                                              {"phone", phone},
                                                              {"nickName", "短信茶友"},
                                                              {"password", "leaf2024"},
                                                              {"smsCode", smsCode(phone)}}));
    EXPECT_TRUE(shows("注册成功"));
    EXPECT_EQ(session()["nickName"].description(), "短信茶友");
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(memberInfoUpdates, 2);  // registration and the sign-in screen
}

// The code button is locked while a message is requested and normally stays locked for the
// countdown. Where no countdown starts, it has to be released at once.
TEST_F(SMSScreensTest, CodeButtonComesBackWhenNoCountdownStarts) {
    auto regist = std::make_shared<SMSRegistViewController>();
    nav->pushViewController(regist, false);
    loop().drain();
    regist->textField1()->setText("13600136200");
    struct Case {
        const char* name;
        nlohmann::json reply;
        Kind fault;
        const char* toast;
    };
    // A success without a wait time, a refusal without a message and a lost connection. The first
    // two have no text to show, so the screen's own wording appears.
    const Case cases[] = {
        {"no wait time", {{"retFlag", true}, {"retMsg", ""}}, Kind::None, "成功！"},
        {"refused without message", {{"retFlag", false}}, Kind::None, "验证码发送失败！"},
        {"dropped", nullptr, Kind::Drop, "网络连接失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("sms.ws", "sendSMS", c.reply, c.fault);
        requestCode(*regist);
        EXPECT_TRUE(shows(c.toast));
        // No picture code was asked for, so the field must be absent and not merely empty.
        EXPECT_FALSE(requestsOf("sendSMS").back().contains("imageCode"));
        EXPECT_TRUE(regist->codeButton()->isEnabled());
        EXPECT_EQ(AppState::shared().countdownSecond, 0);
        clearToasts();
    }
    // Now the first call of the chain fails, and the second must not follow. The recorded requests
    // are cleared first, because the rows above have already sent sendSMS.
    server.setFault("sms.ws", "checkPhoneState", {Kind::Http500, 0});
    server.clearRequests();
    requestCode(*regist);
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_TRUE(requestsOf("sendSMS").empty());
}

// The wait time is minutes from the platform: a huge or negative one neither overflows the
// countdown nor runs it backwards.
TEST_F(SMSScreensTest, WaitTimeIsHeldWithinADay) {
    auto regist = std::make_shared<SMSRegistViewController>();
    nav->pushViewController(regist, false);
    loop().drain();
    regist->textField1()->setText("13600136300");
    // Minutes become seconds: 1 gives 60, and 2147483647 times 60 would not fit a 32-bit integer.
    // Large values end at 86400, a day, and negative ones at 0. Numbers that arrive as strings
    // follow the same rule.
    const std::pair<nlohmann::json, int> cases[] = {
        {2147483647, 24 * 3600}, {"99999999999", 24 * 3600}, {-2147483647 - 1, 0}, {"-7", 0}};
    for (const auto& [waitTime, seconds] : cases) {
        SCOPED_TRACE(waitTime.dump());
        answerWith("sms.ws", "sendSMS", {{"retFlag", true}, {"waitTime", waitTime}}, Kind::None);
        requestCode(*regist);
        EXPECT_EQ(AppState::shared().smsWaitTiem, seconds);
        // A wait of 0 starts no countdown, so the button is free again; otherwise it stays locked.
        EXPECT_EQ(regist->codeButton()->isEnabled(), seconds == 0);
        // The count and the button are set back by hand, since a day-long countdown would keep the
        // next case from sending its request.
        AppState::shared().countdownSecond = 0;
        regist->codeButton()->setEnabled(true);
        clearToasts();
    }
}

// Resets a password and then verifies a phone from the same sign-in screen. Just the second signs
// the member in, which is why a single notice is counted at the end.
TEST_F(SMSScreensTest, ResetAndVerification) {
    showLogin();
    login->forgetBtn();
    loop().drain();
    auto reset = top<SMSResetPsdViewController>();
    ASSERT_TRUE(reset);
    reset->textField1()->setText("13800138000");
    requestCode(*reset);
    EXPECT_EQ(requestsOf("checkPhoneState").back()["phoneCheckType"], 1);
    reset->textField2()->setText("newleaf1");
    reset->textField3()->setText("");
    reset->confirmBtn();
    // An empty code is caught on the device, so the message is there without waiting for the
    // server.
    EXPECT_TRUE(shows("验证码不能为空!"));
    clearToasts();
    reset->textField3()->setText(smsCode("13800138000"));
    reset->confirmBtn();
    settle();
    EXPECT_TRUE(shows("密码已重置"));
    // A reset leads back to the sign-in screen and leaves no session: the member still has to sign
    // in with the new password.
    EXPECT_EQ(top<SMSLoginViewController>(), login);
    EXPECT_TRUE(session().isMissing());
    clearToasts();

    // Opens the verification directly, as SignInChecksAndOutcomes already covers the way there
    // through an unverified sign-in.
    login->gotoVerifyPhoneView("13900139000");
    loop().drain();
    auto verify = top<SMSVerifyPhoneViewController>();
    ASSERT_TRUE(verify);
    // The form sits 44 points lower than the 79 of the registration screen, making 123.
    EXPECT_EQ(verify->form()->frame().y(), 123);
    requestCode(*verify);
    EXPECT_EQ(requestsOf("checkPhoneState").back()["phoneCheckType"], 2);
    verify->textField2()->setText("999999x");
    verify->confirmBtn();
    settle();
    EXPECT_TRUE(shows("短信验证码错误或已过期"));
    clearToasts();
    // An unreadable reply must leave the screen usable: the same one is used for the successful
    // attempt below, once the fault is cleared.
    server.setFault("sms.ws", "confirmOldPhone", {Kind::Garbage, 0});
    verify->confirmBtn();
    settle();
    EXPECT_TRUE(shows("网络连接失败！"));
    server.clearFaults();
    clearToasts();
    verify->textField2()->setText(smsCode("13900139000"));
    verify->confirmBtn();
    settle();
    EXPECT_TRUE(shows("验证成功"));
    // The session comes from the verification itself: member 32 is signed in, with the phone state
    // already at 2, and no separate sign-in follows.
    EXPECT_EQ(session()["userId"].description(), "32");
    EXPECT_EQ(session()["phoneState"].description(), "2");
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(memberInfoUpdates, 1);
}

}  // namespace
