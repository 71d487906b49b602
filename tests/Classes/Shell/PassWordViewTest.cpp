/*
 * Tests PassWordView alone, on a bare 320 x 548 view, with 2580 as the password. Keys go in
 * through an EventInjector and update the dots. The fourth one triggers the check: a right
 * password slides the view away, a wrong one vibrates and shows a picture for a while. Time moves
 * only through advance(), so the tests can look just before and after each deadline. The sound
 * record is shared between tests and is therefore reset on both sides of each one.
 */
#include <gtest/gtest.h>

#include "Classes/Shell/PassWordView.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/SystemSoundRecord.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace {

class PassWordViewTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ui::SystemSoundRecord::shared().reset();
        page = ui::View::create({0, 20, 320, 548});  // the page's content view
        window->addSubview(page);
    }
    void TearDown() override {
        ui::SystemSoundRecord::shared().reset();
        ShellTest::TearDown();
    }
    // The new view has the keyboard focus as soon as this returns, so a test can type without
    // tapping first.
    std::shared_ptr<PassWordView> cover(bool isMainView = false) {
        auto view = PassWordView::create({0, 0, 320, 548}, {}, isMainView);
        view->setPassWord("2580");
        page->addSubview(view);
        return view;
    }
    std::vector<bool> dotsShown(const PassWordView& view) const {
        std::vector<bool> out;
        for (const auto& d : view.dotViews()) out.push_back(!d->isHidden());
        return out;
    }
    // Searches the animations recorded so far. It shows that one of this length ran, not which
    // view it moved.
    bool animated(double duration) const {
        for (const auto& a : ui::View::recordedAnimations())
            if (a.duration == duration && a.curve == ui::AnimationCurve::EaseInOut) return true;
        return false;
    }

    std::shared_ptr<ui::View> page;
    ui::EventInjector input{nullptr};
};

TEST_F(PassWordViewTest, LaysOutTheEntryBoxWithTheNumberPadUp) {
    auto view = cover();
    EXPECT_EQ(view->backgroundColor(), ui::Color::whiteColor());
    auto field = view->textView();
    // The field starts at y 548, right below the visible area, so it takes the keys unseen while
    // the dots show the progress.
    EXPECT_EQ(field->frame(), (ui::Rect{0, 548, 320, 53}));
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_EQ(view->subviews().front(), field);  // below the background picture
    EXPECT_TRUE(field->isFirstResponder());
    // The gaps are 71, 70 and 71 points, so the centres cannot be worked out from one fixed step.
    const double centres[] = {31.5, 102.5, 172.5, 243.5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view->dotViews()[i]->center(), (ui::Point{centres[i], 27}));
        EXPECT_EQ(view->dotViews()[i]->bounds().size, (ui::Size{18, 18}));
    }
    EXPECT_EQ(dotsShown(*view), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(view->wrongView()->frame(), (ui::Rect{100, 195, 120, 30}));
    EXPECT_EQ(view->wrongView()->alpha(), 0);
    EXPECT_TRUE(input.findText("访问密码"));
    EXPECT_TRUE(input.findText("输入密码"));
    ASSERT_TRUE(view->backButton());
    EXPECT_EQ(view->backButton()->frame(), (ui::Rect{7, 7, 50, 30}));

    EXPECT_FALSE(cover(true)->backButton());  // start and main pages

    // A tap on the entry box brings the dismissed number pad back.
    auto other = cover();
    field->resignFirstResponder();
    // Three covers lie on the page by now. The tap reaches the topmost, so the focus goes to the
    // field of the last one added.
    ASSERT_TRUE(input.tap({160, 20 + 150}));
    EXPECT_TRUE(other->textView()->isFirstResponder());
}

TEST_F(PassWordViewTest, OneDotPerCharacterAndPastedTextIsCleared) {
    auto view = cover();
    const std::pair<std::string, std::vector<bool>> steps[] = {
        {"2", {true, false, false, false}},
        {"5", {true, true, false, false}},
        {"8", {true, true, true, false}},
    };
    for (const auto& [key, dots] : steps) {
        ASSERT_TRUE(input.typeText(key));
        EXPECT_EQ(dotsShown(*view), dots) << key;
    }
    input.deleteBackward();
    EXPECT_EQ(dotsShown(*view), (std::vector<bool>{true, true, false, false}));

    // Two characters were left, so five more exceed the limit of four. The text is emptied without
    // being checked as a password, hence no vibration, and the dots keep their earlier state.
    view->textView()->insertText("12345");  // pasted: 7 characters at once
    EXPECT_EQ(view->textView()->text(), "");
    EXPECT_EQ(dotsShown(*view), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(ui::SystemSoundRecord::shared().played().empty());
}

TEST_F(PassWordViewTest, WrongPasswordVibratesAndShowsTheWrongPictureForASecond) {
    auto view = cover();
    input.typeText("1111");
    EXPECT_EQ(ui::SystemSoundRecord::shared().played(), (std::vector<uint32_t>{4095}));
    EXPECT_EQ(view->textView()->text(), "");
    EXPECT_EQ(view->wrongView()->alpha(), 1);
    // The text is already gone, but all four dots stay lit for 0.2 s: they are still there at 0.19
    // and off at 0.21.
    EXPECT_EQ(dotsShown(*view), (std::vector<bool>{true, true, true, true}));
    advance(0.19);
    EXPECT_EQ(dotsShown(*view), (std::vector<bool>{true, true, true, true}));
    advance(0.02);
    EXPECT_EQ(dotsShown(*view), (std::vector<bool>{false, false, false, false}));

    // A second wrong entry half a second later replaces the fade timer.
    advance(0.29);
    // The clock now stands at 0.21 + 0.29 = 0.5 s after the first entry.
    input.typeText("0000");
    EXPECT_EQ(ui::SystemSoundRecord::shared().played().size(), 2u);
    advance(0.6);  // 1.1 s after the first entry
    // The first entry's timer would have fired at 1.0 s. The picture still showing at 1.1 s proves
    // that the second entry cancelled it.
    EXPECT_EQ(view->wrongView()->alpha(), 1);
    EXPECT_TRUE(view->wrongTimer());
    advance(0.41);  // 1.01 s after the second
    // alpha() gives the final value and drops to 0 as soon as the fade starts. presentation()
    // gives what is on screen at this moment.
    EXPECT_EQ(view->wrongView()->alpha(), 0);
    EXPECT_TRUE(animated(0.4));
    // The picture fades over 0.4 s on the clock: half-way it shows at half strength.
    EXPECT_GT(view->wrongView()->presentation().alpha, 0.9);
    // The fade is about 0.01 s old, so this brings it to 0.2 of its 0.4 s.
    advance(0.19);
    EXPECT_NEAR(view->wrongView()->presentation().alpha, 0.5, 0.05);
    advance(0.2);
    EXPECT_EQ(view->wrongView()->presentation().alpha, 0);
    EXPECT_FALSE(view->wrongTimer());
    EXPECT_EQ(view->center(), (ui::Point{160, 274}));  // still covering the page
}

TEST_F(PassWordViewTest, RightPasswordSlidesTheViewAway) {
    auto view = cover();
    input.typeText("258");
    input.typeText("0");
    EXPECT_EQ(dotsShown(*view), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(view->center(), (ui::Point{160, 274}));  // queued, not yet run
    // The slide is posted to the loop instead of running inside the key event, so the view moves
    // only once the loop has run.
    loop().drain();
    // The centre moves down by one full height, from 274 to 822, which puts the top edge at the
    // bottom of the page.
    EXPECT_EQ(view->center(), (ui::Point{160, 1.5 * 548}));
    EXPECT_TRUE(animated(0.4));
    // The cover slides down over 0.4 s: a snapshot half-way shows its top edge half-way down.
    auto pixel = [&](double y) {
        // A snapshot has two pixels per point.
        return render::Snapshot::render(*window).pixel(2 * 160, static_cast<int>(2 * y));
    };
    // The page starts at window y 20, so y 21 is just inside the cover, while pixel 0, 0 lies
    // above the page. The two colours must differ, or the comparisons below would prove nothing.
    const auto coverTop = pixel(21), windowBehind = render::Snapshot::render(*window).pixel(0, 0);
    ASSERT_FALSE(coverTop == windowBehind);
    advance(0.2);
    // Ease-in-out is symmetric, so half the time means half the way: the middle of 274 and 822 is
    // 548.
    EXPECT_NEAR(view->presentation().center.y, 548, 1e-9);
    EXPECT_TRUE(pixel(21) == windowBehind) << "the page shows above the cover";
    EXPECT_TRUE(pixel(21 + 274) == coverTop) << "the cover's top edge is half-way down";
    advance(0.2);
    EXPECT_TRUE(pixel(21 + 274) == windowBehind);
    EXPECT_FALSE(view->textView()->isFirstResponder());
    EXPECT_EQ(view->superview(), page);  // stays for the life of the page
    EXPECT_TRUE(ui::SystemSoundRecord::shared().played().empty());
}

}  // namespace
