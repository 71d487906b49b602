#include <gtest/gtest.h>

#include "Platform/UIKit/View.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using ui::View;

class AnimationTest : public uikit_test::UIKitTest {};

TEST_F(AnimationTest, BlockAnimationAppliesTheEndStateAtOnceAndCompletesAfterDelayAndDuration) {
    auto v = View::create({0, 0, 10, 10});
    int completions = 0;
    View::animate(
        0.3, 0.2, ui::AnimationOptionAllowUserInteraction | ui::AnimationOptionCurveLinear,
        [&] {
            v->setAlpha(0);
            v->setFrame({100, 0, 10, 10});
        },
        [&](bool finished) {
            EXPECT_TRUE(finished);
            ++completions;
        });
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_EQ(v->frame().x(), 100);
    advance(0.49);
    EXPECT_EQ(completions, 0);
    advance(0.02);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(View::recordedAnimations().size(), 1u);
    const auto& r = View::recordedAnimations()[0];
    EXPECT_EQ(r.duration, 0.3);
    EXPECT_EQ(r.delay, 0.2);
    EXPECT_EQ(r.curve, ui::AnimationCurve::Linear);
    EXPECT_TRUE(r.options & ui::AnimationOptionAllowUserInteraction);

    // Without duration the completion still waits for the main queue.
    View::animate(
        0, [&] { v->setHidden(true); }, [&](bool) { ++completions; });
    EXPECT_TRUE(v->isHidden());
    EXPECT_EQ(completions, 1);
    loop().drain();
    EXPECT_EQ(completions, 2);
}

TEST_F(AnimationTest, BeginCommitUsesTheDefaultOrGivenDurationAndCallsTheDelegateAtTheEnd) {
    auto v = View::create({0, 0, 10, 10});
    int stopped = 0;
    View::beginAnimations("fade");
    View::setAnimationDelegate([&] { ++stopped; });
    v->setAlpha(0.5);
    View::beginAnimations("inner");  // nested blocks commit separately
    View::setAnimationDuration(1.0);
    View::commitAnimations();
    View::commitAnimations();
    EXPECT_EQ(v->alpha(), 0.5);
    ASSERT_EQ(View::recordedAnimations().size(), 2u);
    EXPECT_EQ(View::recordedAnimations()[0].name, "inner");
    EXPECT_EQ(View::recordedAnimations()[0].duration, 1.0);
    EXPECT_EQ(View::recordedAnimations()[1].name, "fade");
    EXPECT_EQ(View::recordedAnimations()[1].duration, 0.2);  // the platform's default
    advance(0.19);
    EXPECT_EQ(stopped, 0);
    advance(0.02);
    EXPECT_EQ(stopped, 1);
    View::commitAnimations();  // unbalanced commit: nothing happens
    EXPECT_EQ(View::recordedAnimations().size(), 2u);
}

TEST_F(AnimationTest, TheScreenFollowsAnAnimationWithADurationOnTheClock) {
    auto v = View::create({0, 0, 10, 10});
    // Begin and commit: the curve and duration set after the change still count; the delay
    // holds the old state on screen.
    View::beginAnimations();
    v->setCenter({105, 5});
    v->setAlpha(0);
    View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    View::setAnimationDuration(0.4);
    View::setAnimationDelay(0.1);
    View::commitAnimations();
    EXPECT_EQ(v->presentation().center, (ui::Point{5, 5}));
    advance(0.1);
    EXPECT_EQ(v->presentation().alpha, 1);
    advance(0.1);  // a quarter of the way: ease in and out is slower than linear
    EXPECT_NEAR(v->presentation().center.x, 5 + 100 * 0.15625, 1e-9);
    advance(0.1);
    EXPECT_NEAR(v->presentation().center.x, 55, 1e-9);
    EXPECT_NEAR(v->presentation().alpha, 0.5, 1e-9);

    // A new animation starts from what the screen shows, not from the old end.
    View::animate(0.2, 0, ui::AnimationOptionCurveLinear, [&] { v->setCenter({5, 5}); });
    EXPECT_NEAR(v->presentation().center.x, 55, 1e-9);
    advance(0.1);
    EXPECT_NEAR(v->presentation().center.x, 30, 1e-9);
    advance(0.1);
    EXPECT_EQ(v->presentation().center, v->center());

    // Changes outside an animation, and animations without a duration, show at once.
    v->setFrame({0, 40, 20, 20});
    View::animate(0, [&] { v->setAlpha(0.3); });
    EXPECT_EQ(v->presentation().bounds, v->bounds());
    EXPECT_EQ(v->presentation().center, v->center());
    EXPECT_EQ(v->presentation().alpha, 0.3);
}

}  // namespace
