// Pictures of the member screens as a person sees them (build/default/out/member-*.png), with the
// pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Member/GetPasswordView.h"
#include "Classes/Member/MemberCenterView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberRegisterView.h"
#include "Classes/Member/MemberRegisterView2.h"
#include "Classes/Member/PopImageCodeView.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/Member/SMSRegistViewController.h"
#include "Classes/Member/SMSResetPsdViewController.h"
#include "Classes/Member/SMSVerifyPhoneViewController.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Keyboard.h"
#include "tests/Classes/Member/MemberTestBase.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::at;
using testing_support::marked;
using testing_support::near;

class MemberSnapshotTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    }
    // Writes the window and returns its picture.
    render::Bitmap shoot(const std::string& name) {
        loop().drain();
        advance(2);  // toasts and animations over
        loop().drain();
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("member-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
};

// The member bar's green (2E5E3E) runs under the status bar; sView starts at y 20.
constexpr int kBarR = 0x2E, kBarG = 0x5E, kBarB = 0x3E;

TEST_F(MemberSnapshotTest, MemberCentreSignedOutAndIn) {
    ClientBaseProperty flags;
    flags.product = flags.info = flags.tieba = "1";
    auto centre =
        MemberCenterView::create({0, 20, 320, 548}, std::make_shared<MemberCenterInfo>(), page, flags);
    page->view()->addSubview(centre);
    auto out = shoot("centre-signed-out");
    EXPECT_TRUE(near(at(out, 5, 30), 0, 0, 0));                                 // black header
    EXPECT_TRUE(marked(out, {65, 20 + 90, 90, 36}, 0, 0, 0));                   // register button
    EXPECT_TRUE(near(at(out, 300, 20 + 140 + 35 + 20), 255, 255, 255));         // a white row
    EXPECT_TRUE(marked(out, {60, 20 + 140 + 35 + 12, 60, 20}, 255, 255, 255));  // its title

    ASSERT_TRUE(
        PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "31"},
                                                       {"nickName", "茶友小林"},
                                                       {"signName", "一盏清茶，半日闲情"},
                                                       {"headFace", server.baseUrl() + "members/31.png"}}));
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", nullptr);
    settle();
    auto in = shoot("centre-signed-in");
    EXPECT_TRUE(marked(in, {100, 20 + 84, 120, 20}, 0, 0, 0));  // the nickname
    EXPECT_TRUE(marked(in, {140, 20 + 30, 40, 40}, 0, 0, 0));   // the head picture
}

TEST_F(MemberSnapshotTest, SignInAndRecovery) {
    auto login = std::make_shared<MemberLoginView>();
    presentFromPage(login);
    auto shot = shoot("login");
    EXPECT_TRUE(near(at(shot, 160, 5), kBarR, kBarG, kBarB));
    EXPECT_TRUE(near(at(shot, 150, 20 + 44 + 15 + 20), 255, 255, 255));     // the panel
    EXPECT_TRUE(marked(shot, {0, 20 + 44 + 110, 100, 40}, 244, 244, 243));  // "免费注册 >"
    page->dismissViewController(false);
    loop().drain();

    auto recovery = push(std::make_shared<GetPasswordView>());
    shot = shoot("get-password");
    EXPECT_TRUE(marked(shot, {60, 20, 200, 44}, kBarR, kBarG, kBarB));      // the title
    EXPECT_TRUE(marked(shot, {0, 20 + 44 + 104, 320, 34}, 244, 244, 243));  // the note
}

TEST_F(MemberSnapshotTest, RegistrationScreens) {
    auto first = push(std::make_shared<MemberRegisterView>());
    first->textField1()->setText("13600136000");
    auto shot = shoot("register-1");
    EXPECT_TRUE(marked(shot, {45, 20 + 44 + 20, 120, 33}, 255, 255, 255));  // the typed number
    EXPECT_TRUE(marked(shot, {22, 20 + 44 + 159, 17, 20}, 255, 255, 255));  // the e-mail icon

    MemberInfo info;
    info.phone = "13600136000";
    auto second = push(std::make_shared<MemberRegisterView2>(info));
    settle();
    ASSERT_TRUE(runUntil([&] { return second->codeButton()->image() != nullptr; }));
    shot = shoot("register-2");
    EXPECT_TRUE(marked(shot, {230, 20 + 59 + 51, 80, 30}, 0xec, 0xec, 0xec));  // the picture code
    EXPECT_TRUE(near(at(shot, 85, 20 + 160), 0x0D, 0xA6, 0xE7));               // "男" chosen
}

TEST_F(MemberSnapshotTest, SmsScreensAndThePictureCodePanel) {
    auto login = push(std::make_shared<SMSLoginViewController>());
    auto shot = shoot("sms-login");
    EXPECT_TRUE(near(at(shot, 20, 20 + 79 + 88 + 35 + 5), kBarR, kBarG, kBarB));  // the submit button
    EXPECT_TRUE(marked(shot, {15, 20 + 79, 60, 44}, 255, 255, 255));              // "手机号"
    auto regist = push(std::make_shared<SMSRegistViewController>());
    shot = shoot("sms-register");
    EXPECT_TRUE(marked(shot, {205, 20 + 79 + 132 + 7, 100, 30}, 255, 255, 255));  // the code button
    push(std::make_shared<SMSResetPsdViewController>());
    shoot("sms-reset");
    push(std::make_shared<SMSVerifyPhoneViewController>("13900139000"));
    shot = shoot("sms-verify");
    EXPECT_TRUE(near(at(shot, 300, 20 + 44 + 5), 0xf4, 0xf2, 0xdb));  // the notice strip
    nav->popToViewController(regist, false);
    loop().drain();

    server.database().run("UPDATE apps SET picEnabled = 2 WHERE appId = 100001");
    regist->textField1()->setText("13600136300");
    regist->smsRequestBtn();
    settle();
    auto panel = regist->requestSend()->imageCodeView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(runUntil([&] { return panel->imageCodeButton()->image() != nullptr; }));
    advance(ui::Keyboard::kAnimationDuration);
    shot = shoot("picture-code");
    const double boxTop = 20 + panel->inputBoxView()->frame().y();
    EXPECT_TRUE(near(at(shot, 160, boxTop + 5), 255, 255, 255));           // the white box on the keyboard
    EXPECT_TRUE(marked(shot, {60, boxTop + 15, 200, 30}, 255, 255, 255));  // its prompt
    EXPECT_FALSE(near(at(shot, 160, 100), 0xf0, 0xef, 0xed));              // the screen is dimmed above
}

}  // namespace
