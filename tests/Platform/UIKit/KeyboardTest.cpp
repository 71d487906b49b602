/*
 * Follows the on-screen keyboard as text inputs gain and lose focus. The fixture puts a field and
 * a text view into a window and records the four keyboard notifications, with their time and the
 * contents of the latest one. Focus starts or ends a quarter-second movement, and the tests step
 * the clock with advance, so a step of 0 shows its beginning and a step of 0.25 its end. The tests
 * also check animations that follow the keyboard and a bar that rides on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

class KeyboardTest : public uikit_test::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        window = ui::Window::create();
        window->makeKeyAndVisible();
        // Both inputs end above y 352, where the keyboard's top comes to lie, so it doesn't cover
        // them.
        field->setFrame({10, 100, 200, 30});
        notes->setFrame({10, 200, 200, 100});
        window->addSubview(field);
        window->addSubview(notes);
        auto& center = ns::NotificationCenter::defaultCenter();
        for (const char* name : {ui::Keyboard::kWillShowNotification, ui::Keyboard::kDidShowNotification,
                                 ui::Keyboard::kWillHideNotification, ui::Keyboard::kDidHideNotification}) {
            center.addObserver(this, name, nullptr, [this](const ns::Notification& n) {
                // The two numbers are the lengths of the fixed head and tail of the notification
                // names. Other names would need other numbers, or the expected strings would no
                // longer match.
                std::string shortName = n.name.substr(10, n.name.size() - 10 - 12);  // "WillShow"...
                posted.push_back(shortName + "@" + std::to_string(clock_->now()));
                last = n.userInfo;
            });
        }
    }
    void TearDown() override {
        // The handlers hold this and read the clock, so they are removed before the base class
        // tears down.
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        UIKitTest::TearDown();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TextField> field = ui::TextField::create();
    std::shared_ptr<ui::TextView> notes = ui::TextView::create();
    std::vector<std::string> posted;
    ns::Value last;
};

TEST_F(KeyboardTest, RisesForATextInputAndGoesWhenItResigns) {
    double t0 = clock_->now();
    // Builds the expected entry with the same conversion to text as the handler, so that times
    // compare as equal strings.
    auto at = [t0](const char* what, double dt) { return std::string(what) + "@" + std::to_string(t0 + dt); };

    ASSERT_TRUE(ui::EventInjector(window).tapView(field));
    advance(0);
    EXPECT_EQ(posted, (std::vector<std::string>{at("WillShow", 0)}));
    // The window is 568 high and the keyboard 216, so its top rests at 568 - 216 = 352. It starts
    // at 568, just below the lower edge.
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameEndKey),
              (ui::Rect{0, 352, 320, 216}));
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameBeginKey),
              (ui::Rect{0, 568, 320, 216}));
    EXPECT_EQ(last[ui::Keyboard::kAnimationDurationKey].doubleValue(), 0.25);
    advance(0.25);
    EXPECT_TRUE(window->keyboard()->isVisible());

    // Moving to another text input keeps the keyboard up.
    ASSERT_TRUE(notes->becomeFirstResponder());
    advance(1);
    // No hide and no second show: passing focus between inputs without a bar posts nothing.
    EXPECT_EQ(posted, (std::vector<std::string>{at("WillShow", 0), at("DidShow", 0.25)}));

    ASSERT_TRUE(notes->resignFirstResponder());
    advance(0);
    advance(0.25);
    EXPECT_EQ(posted.size(), 4u);
    // The clock has moved by 0.25 and then by 1 since the start, so hiding begins at 1.25 and ends
    // at 1.5.
    EXPECT_EQ(posted[2], at("WillHide", 1.25));
    EXPECT_EQ(posted[3], at("DidHide", 1.5));
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameEndKey).y(), 568);
    EXPECT_FALSE(window->keyboard()->isVisible());

    // A field taken out of the window lets the keyboard go.
    ASSERT_TRUE(field->becomeFirstResponder());
    advance(0.25);
    field->removeFromSuperview();
    advance(0.25);
    // Two full rounds of four notifications. The second began at 1.5, was up at 1.75, and was gone
    // at 2.0.
    EXPECT_EQ(posted.size(), 8u);
    EXPECT_EQ(posted.back(), at("DidHide", 2.0));
}

TEST_F(KeyboardTest, ScreensMoveAlongsideWithTheNotificationsDurationAndCurve) {
    ASSERT_TRUE(field->becomeFirstResponder());
    advance(0);
    EXPECT_EQ(last[ui::Keyboard::kAnimationCurveKey].intValue(), 7) << "the keyboard's own curve";
    auto box = ui::View::create({0, 500, 10, 10});
    window->addSubview(box);
    // Earlier steps may have left records, and the check below expects exactly one.
    ui::View::clearRecordedAnimations();
    // Duration and curve are taken from the notification's contents in last, so a notification
    // must have arrived before this call.
    ui::Keyboard::animateAlongside(last, ui::AnimationOptionBeginFromCurrentState, [&] {
        box->setFrame({0, 300, 10, 10});
    });
    ASSERT_EQ(ui::View::recordedAnimations().size(), 1u);
    const ui::AnimationRecord& record = ui::View::recordedAnimations().back();
    EXPECT_EQ(record.duration, 0.25);
    EXPECT_EQ(static_cast<int>(record.curve), ui::Keyboard::kAnimationCurve);
    EXPECT_TRUE(record.options & ui::AnimationOptionBeginFromCurrentState);
    // Half-way in time the keyboard's curve has covered seven eighths of the way.
    advance(0.125);
    // The box is 10 high, so its centre goes from 505 to 305, a way of 200. Seven eighths of that
    // is 175, which puts it at 330 after half the time.
    EXPECT_DOUBLE_EQ(box->presentation().center.y, 505 - 200 * 0.875);
    advance(0.125);
    EXPECT_DOUBLE_EQ(box->presentation().center.y, 305);
}

TEST_F(KeyboardTest, AnInputsAccessoryViewRidesOnTopOfTheKeyboard) {
    auto bar = ui::View::create({0, 0, 100, 44});
    auto done = ui::Button::buttonWithType();
    // The button begins at x 250, beyond the bar's own width of 100. It can be reached because the
    // bar is widened to the screen's 320 when it is shown.
    done->setFrame({250, 0, 60, 44});
    int taps = 0;
    done->addTarget([&](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);
    bar->addSubview(done);
    field->setInputAccessoryView(bar);
    // Something else in the window lies where the bar comes.
    window->addSubview(ui::View::create({0, 300, 320, 20}));

    ASSERT_TRUE(field->becomeFirstResponder());
    advance(0);
    // The bar adds 44 to the keyboard's 216, which makes 260 and puts the top at 568 - 260 = 308.
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameEndKey), (ui::Rect{0, 308, 320, 260}))
        << "the keyboard's frame takes the bar in";
    EXPECT_EQ(bar->superview(), window);
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 308, 320, 44})) << "across the screen, on the keyboard";
    advance(0.25);
    ASSERT_TRUE(ui::EventInjector(window).tap({280, 320}));
    EXPECT_EQ(taps, 1) << "the bar is in front";

    // Another input without a bar: the keyboard stays up and its top comes down to it.
    ASSERT_TRUE(notes->becomeFirstResponder());
    advance(0);
    // Focus moves to an input without a bar, so the height changes and WillShow is posted again,
    // this time with a frame going from 308 to 352.
    EXPECT_EQ(posted.back(), "WillShow@" + std::to_string(clock_->now()));
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameBeginKey).y(), 308);
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameEndKey).y(), 352);
    EXPECT_FALSE(bar->superview());

    ASSERT_TRUE(field->becomeFirstResponder());
    advance(0.25);
    EXPECT_EQ(window->keyboard()->accessoryView(), bar);
    ASSERT_TRUE(field->resignFirstResponder());
    advance(0);
    // The bar has to stay in the window until the movement is over; it is taken out when the
    // keyboard has gone, a quarter of a second later.
    EXPECT_EQ(bar->superview(), window) << "it goes down with the keyboard";
    advance(0.25);
    EXPECT_FALSE(bar->superview());
    EXPECT_FALSE(window->keyboard()->accessoryView());
}

}  // namespace
