/*
 * Follows a toast from its making to its removal and checks the box it puts on the window. The
 * tests set position or duration before show() and then look at the box through view(). Time
 * passes by advance(), so a test can stop just before and just after the moment something should
 * change.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/iToast.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class iToastTest : public WidgetTest {
protected:
    // The button has a title label of its own, which is skipped to find the one the toast adds.
    // Null when there is none, so the caller asserts first.
    std::shared_ptr<ui::Label> labelOf(const std::shared_ptr<ui::Button>& box) {
        for (const auto& v : box->subviews())
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v); l && l != box->titleLabel()) return l;
        return nullptr;
    }
};

TEST_F(iToastTest, MakesAToastWithTheDefaults) {
    auto toast = iToast::makeToast("网络不可用");
    EXPECT_EQ(toast->toastText(), "网络不可用");
    EXPECT_EQ(toast->toastPosition(), 1);
    EXPECT_EQ(toast->toastDuration(), 5000);
    EXPECT_EQ(iToast::create()->toastText(), "");
}

TEST_F(iToastTest, BoxSizeAndPlaceByTextAndPosition) {
    struct Case {
        std::string text;
        int position;
        double textWidth;  // measured with the fixed measurer at 16 points
        ui::Point center;
    };
    // Positions 0 and 2 lie 199 points above and below the window centre: 284 - 199 = 85 and 284 +
    // 199 = 483. Values outside 0 to 2, here 7 and -1, land in the centre like 1.
    const Case cases[] = {
        {"", 1, 0, {160, 284}},
        {"abc", 1, 24, {160, 284}},
        {"网络不可用", 0, 80, {160, 85}},
        {"网络不可用", 2, 80, {160, 483}},
        {"网络不可用", 7, 80, {160, 284}},
        {"网络不可用", -1, 80, {160, 284}},
        {std::string(40, 'x'), 1, 280, {160, 284}},  // wider than 280 wraps within 280
    };
    for (const auto& c : cases) {
        auto toast = iToast::makeToast(c.text);
        toast->setToastPosition(c.position);
        toast->show();
        auto box = toast->view();
        ASSERT_TRUE(box) << c.text;
        EXPECT_TRUE(onWindow(box));
        // For "abc" the box is 24 + 40 = 64 wide; the label keeps 5 points free on each side, so
        // it is 64 - 10 = 54 wide and 40 - 10 = 30 high.
        EXPECT_EQ(box->bounds(), (ui::Rect{0, 0, c.textWidth + 40, 40})) << c.text << " " << c.position;
        EXPECT_EQ(box->center(), c.center) << c.text << " " << c.position;
        EXPECT_TRUE(box->transform().isIdentity());
        EXPECT_DOUBLE_EQ(box->backgroundColor().alpha, 0.6);
        EXPECT_EQ(box->layer().cornerRadius, 5);
        auto label = labelOf(box);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->frame(), (ui::Rect{5, 5, c.textWidth + 30, 30})) << c.text;
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->numberOfLines(), 0);
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
        box->removeFromSuperview();
    }
}

TEST_F(iToastTest, TurnsWithTheStatusBar) {
    struct Case {
        ui::InterfaceOrientation orientation;
        int position;
        // The last two numbers move the box after the turn. LandscapeRight at position 0 takes the
        // centre (160, 85) by (65, 199) to (225, 284), so the toast sits beside the window centre
        // and reads as top to someone holding the device sideways.
        ui::AffineTransform expected;
    };
    // Window centre (160, 284); top centre y 85, bottom 483: the sideways move is 65.
    const Case cases[] = {
        {ui::InterfaceOrientation::Portrait, 0, {1, 0, 0, 1, 0, 0}},
        {ui::InterfaceOrientation::PortraitUpsideDown, 0, {-1, 0, 0, -1, 0, 0}},
        {ui::InterfaceOrientation::LandscapeRight, 0, {0, 1, -1, 0, 65, 199}},
        {ui::InterfaceOrientation::LandscapeRight, 2, {0, 1, -1, 0, -65, -199}},
        {ui::InterfaceOrientation::LandscapeLeft, 0, {0, -1, 1, 0, -65, 199}},
        {ui::InterfaceOrientation::LandscapeLeft, 1, {0, -1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ui::Application::shared().setStatusBarOrientation(c.orientation);
        auto toast = iToast::makeToast("ok");
        toast->setToastPosition(c.position);
        toast->show();
        const ui::AffineTransform& t = toast->view()->transform();
        const int o = static_cast<int>(c.orientation);
        EXPECT_NEAR(t.a, c.expected.a, 1e-9) << o << " " << c.position;
        EXPECT_NEAR(t.b, c.expected.b, 1e-9) << o << " " << c.position;
        EXPECT_NEAR(t.c, c.expected.c, 1e-9) << o << " " << c.position;
        EXPECT_NEAR(t.d, c.expected.d, 1e-9) << o << " " << c.position;
        EXPECT_NEAR(t.tx, c.expected.tx, 1e-9) << o << " " << c.position;
        EXPECT_NEAR(t.ty, c.expected.ty, 1e-9) << o << " " << c.position;
        toast->view()->removeFromSuperview();
    }
}

TEST_F(iToastTest, ShownThenFadedThenRemovedHalfASecondLater) {
    struct Case {
        int duration;
        double shownFor;
    };
    const Case cases[] = {{1000, 1.0}, {5000, 5.0}, {250, 0.25}};
    for (const auto& c : cases) {
        // The box is held on its own, so it can still be asked about after the toast has let go of
        // it.
        std::weak_ptr<iToast> weak;
        std::shared_ptr<ui::Button> box;
        {
            auto toast = iToast::makeToast("保存成功");
            toast->setToastDuration(c.duration);
            toast->show();
            weak = toast;
            box = toast->view();
        }
        EXPECT_FALSE(weak.expired()) << "the timers keep the toast";
        // With 250 milliseconds the checks fall at 0.24, 0.25, 0.74 and 0.75 seconds: shown,
        // faded, still on the window, removed.
        advance(c.shownFor - 0.01);
        EXPECT_EQ(box->alpha(), 1) << c.duration;
        advance(0.01);
        EXPECT_EQ(box->alpha(), 0) << c.duration;
        EXPECT_TRUE(onWindow(box)) << c.duration;
        advance(0.49);
        EXPECT_TRUE(onWindow(box)) << c.duration;
        advance(0.01);
        EXPECT_FALSE(onWindow(box)) << c.duration;
        // The test still holds the box here, so this also proves that the box does not own the
        // toast.
        EXPECT_TRUE(weak.expired()) << c.duration;
    }
}

TEST_F(iToastTest, ATapHidesTheToastAtOnceAndOnlyOnce) {
    std::weak_ptr<iToast> weak;
    std::shared_ptr<ui::Button> box;
    {
        auto toast = iToast::makeToast("已收藏");
        toast->setToastDuration(1000);
        toast->show();
        weak = toast;
        box = toast->view();
    }
    // Tapped at 0.3 seconds, the box must be gone at 0.8, before the display time of 1.0 would
    // have run out. The later advance passes that moment.
    advance(0.3);
    box->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_EQ(ui::View::recordedAnimations().size(), 1u);
    advance(0.5);
    EXPECT_FALSE(onWindow(box));
    EXPECT_TRUE(weak.expired()) << "no display timer is left holding the toast";
    advance(2);
    EXPECT_EQ(ui::View::recordedAnimations().size(), 1u) << "the display timer must not hide it again";
}

TEST_F(iToastTest, ATransparentBoxTakesNoTouches) {
    auto toast = iToast::makeToast("x");
    toast->show();
    auto box = toast->view();
    ui::Point inside = box->center();
    EXPECT_EQ(window->hitTest(inside), box);
    // The box is now faded but stays on the window for another half second, and in that time
    // touches must reach what lies beneath it.
    advance(5);
    EXPECT_NE(window->hitTest(inside), box);
}

}  // namespace
