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

}  // namespace
