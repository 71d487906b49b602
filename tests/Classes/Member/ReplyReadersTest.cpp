// Every reply reader of the member screens fed odd replies: none crashes, none signs in a member
// without an id, and each leaves its screen usable.
#include <functional>

#include <gtest/gtest.h>

#include "Classes/Member/GetPasswordView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberRegisterView2.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/Member/SMSRegistViewController.h"
#include "Classes/Member/SMSResetPsdViewController.h"
#include "Classes/Member/SMSVerifyPhoneViewController.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using nlohmann::json;

// Feeds a table of malformed or unexpected replies to the screens that read them and checks that
// no session without a user id is left behind. For each reply, run installs it as the answer of
// the named methods, performs the screen's action, lets calls and timers pass and then inspects
// the stored record. It wipes the record and the countdown afterwards, so that one reply cannot
// influence the next. The actions bring their screen back first if the previous reply closed it.
const json kReplies[] = {
    json::object(),
    json::array({1, 2}),
    json("text"),
    json(42),
    json(nullptr),
    {{"retFlag", nullptr}},
    {{"retFlag", "yes"}, {"retMsg", 12}},
    {{"retFlag", 1}, {"retMsg", json::array()}, {"phoneState", "2"}},
    {{"retFlag", true}, {"phoneState", 2}, {"id", json::object()}, {"nickName", nullptr}},
    {{"retFlag", true}, {"phoneState", 1}, {"phone", json::array({"13800138000"})}},
    {{"retFlag", 9}, {"waitTime", -5}, {"needImageCode", "1"}},
    {{"retFlag", true}, {"waitTime", 1e300}, {"codePngUrl", 5}, {"imageURL", "not a url"}},
    {{"retFlag", "1"}, {"nickNameRight", true}, {"id", ""}},
    {{"retFlag", 2}, {"retMsg", std::string(5000, 'x')}},
};

// Holds the loop shared by both tests. A test supplies the service, the methods to answer and an
// action that must work from whatever state the previous reply left.
class ReplyReadersTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        // A fixed answer keeps the screens' network check independent of the machine the tests run
        // on.
        PublicMethod::setReachabilityFlagsSource(
            [](const std::string&) { return std::optional<uint32_t>(2); });
    }
    void TearDown() override {
        // The source is set on PublicMethod and not on the fixture, so it would outlast this test
        // if it were not taken back.
        PublicMethod::setReachabilityFlagsSource(nullptr);
        MemberTestBase::TearDown();
    }
    void answer(const std::string& service, const std::string& method, const json& reply) {
        // The reply is captured by value, so the handler owns its copy after this call has
        // returned.
        server.registerMethod(service, method,
                              [reply](const json&, platform_server::MethodContext&) { return reply; });
    }
    void run(const std::string& service, const std::vector<std::string>& methods,
             const std::function<void()>& act) {
        for (const json& reply : kReplies) {
            // The trace is cut to 80 characters because one of the replies carries a message of
            // 5000.
            SCOPED_TRACE(reply.dump().substr(0, 80));
            // The methods get the same reply before the action starts, since one action can call
            // several of them in a chain.
            for (const auto& method : methods) answer(service, method, reply);
            act();
            settle();
            // Five more seconds let timers started by the reply, such as a countdown, run while
            // the screen is still there.
            advance(5);
            loop().drain();
            // No record at all is a fine outcome. If there is one, it must name its member.
            const ns::Value record = session();
            if (!record.isMissing()) {
                EXPECT_FALSE(record["userId"].description().empty());
            }
            // A leftover record would be checked again in the next round, and a running countdown
            // could hold the code button back.
            ns::UserDefaults::standardUserDefaults().removeObjectForKey("userInfoDefaults");
            AppState::shared().countdownSecond = 0;
        }
    }
};

TEST_F(ReplyReadersTest, MemberService) {
    auto login = std::make_shared<MemberLoginView>();
    auto modal = presentFromPage(login);
    // The action captures by reference, so when a reply has closed the sign-in, the new one put
    // into login is the one used from then on.
    run("member.ws", {"login"}, [&] {
        if (!page->presentedViewController())
            modal = presentFromPage(login = std::make_shared<MemberLoginView>());
        login->textField1()->setText("13800138000");
        login->textField2()->setText("tea12345");
        login->loginBtn();
    });
    MemberInfo info{"13600136000", "green789", "a@b.cn", "", ""};
    auto second = std::make_shared<MemberRegisterView2>(info);
    nav->pushViewController(second, false);
    run("member.ws", {"getCode", "registerNew"}, [&] {
        // A reply taken as success may have left this screen, so it is pushed again, but not while
        // it is still on top.
        if (nav->topViewController() != second) nav->pushViewController(second, false);
        loop().drain();
        second->codeBtn();
        second->nickNameText()->setText("茶友");
        second->codeText()->setText("ABCD");
        second->registerBtn();
    });
    auto recovery = std::make_shared<GetPasswordView>();
    nav->pushViewController(recovery, false);
    run("member.ws", {"findPassword"}, [&] {
        if (nav->topViewController() != recovery) nav->pushViewController(recovery, false);
        loop().drain();
        recovery->textField1()->setText("13800138000");
        recovery->textField2()->setText("lin@tea.test");
        recovery->sendBtn();
    });
}

TEST_F(ReplyReadersTest, SmsService) {
    AppState::shared().smsEnabled = true;
    auto regist = std::make_shared<SMSRegistViewController>();
    nav->pushViewController(regist, false);
    loop().drain();
    // One tap on the code button can lead through several of these methods, and each answers with
    // the same odd reply.
    run("sms.ws", {"checkPhoneState", "sendSMS", "getImageCode", "smsRegist"}, [&] {
        if (nav->topViewController() != regist) nav->pushViewController(regist, false);
        loop().drain();
        regist->textField1()->setText("13600136000");
        regist->smsRequestBtn();
        settle();
        // The panel exists just for replies that led to a picture code. It is cancelled after use,
        // so that the next round does not start under it.
        if (auto panel = regist->requestSend()->imageCodeView()) {
            panel->textField()->setText("ABCD");
            panel->confirmBtn();
            settle();
            panel->cancelBtn();
        }
        regist->textField2()->setText("茶友");
        regist->textField3()->setText("leaf2024");
        regist->textField4()->setText("123456");
        regist->rigistBtn();
    });
    auto login = std::make_shared<SMSLoginViewController>();
    presentFromPage(login);
    run("sms.ws", {"smsLogin"}, [&] {
        if (!page->presentedViewController())
            presentFromPage(login = std::make_shared<SMSLoginViewController>());
        login->textField1()->setText("13800138000");
        login->textField2()->setText("tea12345");
        login->loginBtn();
    });
    // Whether the sign-in is still open depends on the last reply. It has to be gone before the
    // next screens are shown on the page's stack.
    if (page->presentedViewController()) page->dismissViewController(false);
    loop().drain();
    auto reset = std::make_shared<SMSResetPsdViewController>();
    auto verify = std::make_shared<SMSVerifyPhoneViewController>("13900139000");
    nav->setViewControllers({page, reset});
    loop().drain();
    run("sms.ws", {"resetPassword"}, [&] {
        // Setting the whole stack restores the screen wherever the previous reply led, without
        // asking what is on top.
        nav->setViewControllers({page, reset});
        loop().drain();
        reset->textField1()->setText("13800138000");
        reset->textField2()->setText("newleaf1");
        reset->textField3()->setText("123456");
        reset->confirmBtn();
    });
    run("sms.ws", {"confirmOldPhone"}, [&] {
        nav->setViewControllers({page, verify});
        loop().drain();
        verify->textField2()->setText("123456");
        verify->confirmBtn();
    });
}

}  // namespace
