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
#include "Platform/UIKit/Keyboard.h"
#include "tests/Classes/Member/MemberSnapshotSupport.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::at;
using testing_support::drawsItsText;
using testing_support::labelShowing;
using testing_support::near;
using testing_support::showsPicture;
using testing_support::textsApart;

// The shown button under root whose picture is the package picture of that name.
std::shared_ptr<ui::Button> buttonShowing(const std::shared_ptr<ui::View>& root, const std::string& name) {
    // The view itself is tested before its children, so the outermost match wins. A button with no
    // current picture is passed over before the comparison; otherwise a name that loads nothing
    // would equal a button that shows nothing.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(root);
        button && testing_support::shown(*button) && button->currentImage() &&
        button->currentImage() == ui::Image::imageNamed(name))
        return button;
    // Children are walked depth first in subview order and the first hit ends the search. The root
    // must not be null, as it is dereferenced here.
    for (const auto& child : root->subviews())
        if (auto found = buttonShowing(child, name)) return found;
    return nullptr;
}

// The button with that package picture is on screen and shows it where it places its picture.
testing::AssertionResult showsButton(const render::Bitmap& shot, const std::shared_ptr<ui::View>& root,
                                     const std::string& name) {
    auto button = buttonShowing(root, name);
    if (!button) return testing::AssertionFailure() << "no button shows " << name;
    // The image rectangle is in the button's own coordinates, while the shot covers the whole
    // window, so it is converted before the pixels are compared.
    return showsPicture(shot, name, testing_support::onWindow(*button, button->imageRect()));
}

// The label with that text is on screen and draws it.
testing::AssertionResult showsLabel(const render::Bitmap& shot, const std::shared_ptr<ui::View>& root,
                                    const std::string& text) {
    auto label = labelShowing(root, text);
    // The missing label is reported with its text here, before the pointer is dereferenced for the
    // drawing check.
    if (!label) return testing::AssertionFailure() << "no label shows \"" << text << "\"";
    return drawsItsText(shot, *label);
}

// The member bar's green (2E5E3E) runs under the status bar; sView starts at y 20.
constexpr int kBarR = 0x2E, kBarG = 0x5E, kBarB = 0x3E;

// One centre view is photographed twice, first without a stored member and then after a record is
// saved and announced. The view is not rebuilt in between, so the second picture also proves that
// the notice refreshes it.
TEST_F(MemberSnapshotTest, MemberCentreSignedOutAndIn) {
    ClientBaseProperty flags;
    flags.product = flags.info = flags.tieba = "1";
    auto centre =
        MemberCenterView::create({0, 20, 320, 548}, std::make_shared<MemberCenterInfo>(), page, flags);
    page->view()->addSubview(centre);
    auto out = shoot("centre-signed-out");
    EXPECT_TRUE(near(at(out, 5, 30), 0, 0, 0));  // black header
    EXPECT_TRUE(showsButton(out, centre, "p_reg.png"));
    EXPECT_TRUE(showsButton(out, centre, "p_login.png"));
    // The point lies at y 215: the view starts at 20, and 140 + 35 + 20 leads down into the row.
    EXPECT_TRUE(near(at(out, 300, 20 + 140 + 35 + 20), 255, 255, 255));  // a white row
    EXPECT_TRUE(showsLabel(out, centre, "我的购物"));

    // The record is stored before the notice is posted, because the view is expected to show the
    // new name once the notice arrives. The head picture's address points at the local server.
    ASSERT_TRUE(
        PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "31"},
                                                       {"nickName", "茶友小林"},
                                                       {"signName", "一盏清茶，半日闲情"},
                                                       {"headFace", server.baseUrl() + "members/31.png"}}));
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", nullptr);
    // Waits for the work the notice started, including the head picture, so that the shot does not
    // catch the view half filled.
    settle();
    auto in = shoot("centre-signed-in");
    EXPECT_TRUE(showsLabel(in, centre, "茶友小林"));
    auto nickName = labelShowing(centre, "茶友小林"), signName = labelShowing(centre, "一盏清茶，半日闲情");
    ASSERT_TRUE(nickName && signName);
    EXPECT_TRUE(textsApart(*nickName, *signName));
    ASSERT_TRUE(centre->userHeaderView());
    // The head picture is cut to a circle: the square inside it shows the picture.
    const ui::Rect head = testing_support::onWindow(*centre->userHeaderView());
    // A circle of diameter d holds a square of side d / √2. For a head 80 points wide that is
    // about 56.6, which leaves about 11.7 points on each side. The frame's corners lie outside the
    // circle and cannot be compared.
    const double side = head.width() / std::sqrt(2.0);
    ASSERT_TRUE(centre->userHeaderView()->image());
    EXPECT_TRUE(showsPicture(in, *centre->userHeaderView()->image(), head, "the member's head picture",
                             ui::Rect{head.midX() - side / 2, head.midY() - side / 2, side, side}));
}

// The sign-in is presented over the page, while the recovery screen is pushed on the page's own
// navigation stack, so the first must be gone before the second can be photographed.
TEST_F(MemberSnapshotTest, SignInAndRecovery) {
    auto login = std::make_shared<MemberLoginView>();
    presentFromPage(login);
    auto shot = shoot("login");
    EXPECT_TRUE(near(at(shot, 160, 5), kBarR, kBarG, kBarB));
    EXPECT_TRUE(near(at(shot, 150, 20 + 44 + 15 + 20), 255, 255, 255));  // the panel
    EXPECT_TRUE(showsLabel(shot, login->view(), "免费注册 >"));
    EXPECT_TRUE(showsLabel(shot, login->view(), "找回密码 >"));
    // Dismissed without animation and drained at once, so that the next shot shows the pushed
    // screen and not the modal one.
    page->dismissViewController(false);
    loop().drain();

    auto recovery = push(std::make_shared<GetPasswordView>());
    shot = shoot("get-password");
    EXPECT_TRUE(showsLabel(shot, recovery->view(), "找回密码"));
    EXPECT_TRUE(showsLabel(shot, recovery->view(), "该地址用于找回密码，请输入注册时填写的邮箱地址"));
}

// The second step is pushed with a hand-made MemberInfo instead of going through the first
// screen's button, so the two pictures do not depend on the first step's checks.
TEST_F(MemberSnapshotTest, RegistrationScreens) {
    auto first = push(std::make_shared<MemberRegisterView>());
    first->textField1()->setText("13600136000");
    auto shot = shoot("register-1");
    // The typed number: some pixel of the field has its text colour.
    const ui::Rect field = testing_support::onWindow(*first->textField1());
    const ui::Color ink = first->textField1()->textColor();
    bool typed = false;
    // Half-point steps keep thin strokes from falling between samples, and both loops stop at the
    // first hit. The colour parts run from 0 to 1 and are cut to whole numbers, 0.5 giving 127, so
    // the comparison has to be a near one.
    for (double y = field.y(); y < field.maxY() && !typed; y += 0.5)
        for (double x = field.x(); x < field.maxX() && !typed; x += 0.5)
            typed = near(at(shot, x, y), int(ink.red * 255), int(ink.green * 255), int(ink.blue * 255));
    EXPECT_TRUE(typed);
    EXPECT_TRUE(showsPicture(shot, "buy_emailitem.png", {22, 20 + 44 + 159, 17, 20}));

    MemberInfo info;
    info.phone = "13600136000";
    auto second = push(std::make_shared<MemberRegisterView2>(info));
    settle();
    // The picture code comes from the server and is decoded later than the push, so the test waits
    // for the image itself. It is an assertion because the image is dereferenced below.
    ASSERT_TRUE(runUntil([&] { return second->codeButton()->image() != nullptr; }));
    shot = shoot("register-2");
    EXPECT_TRUE(
        showsPicture(shot, *second->codeButton()->image(),
                     testing_support::onWindow(*second->codeButton(), second->codeButton()->imageRect()),
                     "the picture code"));
    EXPECT_TRUE(near(at(shot, 85, 20 + 160), 0x0D, 0xA6, 0xE7));  // "男" chosen
}

// The screens are pushed on top of one another and photographed in turn. The registration screen
// stays in the stack and is returned to for the picture code panel.
TEST_F(MemberSnapshotTest, SmsScreensAndThePictureCodePanel) {
    auto login = push(std::make_shared<SMSLoginViewController>());
    auto shot = shoot("sms-login");
    // The y of 227 adds up as 20 for the status bar, 79 to the form, 88 for two rows of 44, a gap
    // of 35 and 5 points into the button.
    EXPECT_TRUE(near(at(shot, 20, 20 + 79 + 88 + 35 + 5), kBarR, kBarG, kBarB));  // the submit button
    EXPECT_TRUE(showsLabel(shot, login->view(), "手机号"));
    auto regist = push(std::make_shared<SMSRegistViewController>());
    shot = shoot("sms-register");
    EXPECT_TRUE(showsLabel(shot, regist->view(), "获取验证码"));
    push(std::make_shared<SMSResetPsdViewController>());
    shoot("sms-reset");
    push(std::make_shared<SMSVerifyPhoneViewController>("13900139000"));
    shot = shoot("sms-verify");
    EXPECT_TRUE(near(at(shot, 300, 20 + 44 + 5), 0xf4, 0xf2, 0xdb));  // the notice strip
    // Takes the reset and verification screens off, so that the panel opens over the registration
    // screen.
    nav->popToViewController(regist, false);
    loop().drain();

    // The setting has to be in the database before the code is requested, since the reply to that
    // request decides whether the panel opens.
    server.database().run("UPDATE apps SET picEnabled = 2 WHERE appId = 100001");
    regist->textField1()->setText("13600136300");
    regist->smsRequestBtn();
    settle();
    auto panel = regist->requestSend()->imageCodeView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(runUntil([&] { return panel->imageCodeButton()->image() != nullptr; }));
    // Lets the box finish its ride up with the keyboard; its frame is read for the sample points
    // right after.
    advance(ui::Keyboard::kAnimationDuration);
    shot = shoot("picture-code");
    // The box's frame is relative to the panel, so 20 is added to get a window coordinate.
    const double boxTop = 20 + panel->inputBoxView()->frame().y();
    EXPECT_TRUE(near(at(shot, 160, boxTop + 5), 255, 255, 255));  // the white box on the keyboard
    EXPECT_TRUE(showsPicture(
        shot, *panel->imageCodeButton()->image(),
        testing_support::onWindow(*panel->imageCodeButton(), panel->imageCodeButton()->imageRect()),
        "the picture code"));
    EXPECT_TRUE(showsLabel(shot, panel, "请输入右侧图形验证码"));
    EXPECT_FALSE(near(at(shot, 160, 100), 0xf0, 0xef, 0xed));  // the screen is dimmed above
}

}  // namespace
