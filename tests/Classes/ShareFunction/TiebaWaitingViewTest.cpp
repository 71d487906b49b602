/*
 * Checks the waiting box with its turning picture: how it is built, and how show() and hidden()
 * pair up. A repeated or unmatched call must add nothing, so the tests count window subviews,
 * recorded animations and pending timers. Removal from the window comes after the fade and is
 * driven by the manual clock.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/TiebaWaitingView.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class TiebaWaitingViewTest : public WidgetTest {};

TEST_F(TiebaWaitingViewTest, BuildsAnEightyPointBoxWithTheSpinnerInTheMiddle) {
    auto waiting = TiebaWaitingView::create();
    EXPECT_EQ(waiting->frame(), (ui::Rect{0, 0, 80, 80}));
    ASSERT_TRUE(waiting->rotationView());
    // (80 - 42.5) / 2 = 18.75 on both axes.
    EXPECT_EQ(waiting->rotationView()->frame(), (ui::Rect{18.75, 18.75, 42.5, 42.5}));
    EXPECT_EQ(waiting->rotationView()->superview(), waiting);
    EXPECT_FALSE(waiting->isShowing());
    const TiebaWaitingView::Spin& spin = waiting->spin();
    EXPECT_EQ(spin.key, "Rotation");
    EXPECT_EQ(spin.keyPath, "transform.rotation.z");
    // A full turn, 2π, rounded to float and widened to double. The double nearest to 2π differs
    // from the eighth digit on and would fail this exact comparison.
    EXPECT_EQ(static_cast<double>(spin.toValue), 6.2831854820251465);
    EXPECT_EQ(spin.duration, 1.0);
    EXPECT_EQ(spin.repeatCount, 10000);
    EXPECT_FALSE(spin.cumulative);
    EXPECT_FALSE(spin.removedOnCompletion);
    EXPECT_TRUE(spin.fillsForwards);
}

TEST_F(TiebaWaitingViewTest, ShowsOnceInTheMiddleAndHidesOnce) {
    auto waiting = TiebaWaitingView::create();
    waiting->show();
    EXPECT_TRUE(waiting->isShowing());
    EXPECT_TRUE(onWindow(waiting));
    EXPECT_EQ(waiting->center(), (ui::Point{160, 284}));

    size_t onTop = window->subviews().size();
    waiting->show();
    EXPECT_EQ(window->subviews().size(), onTop);

    waiting->hidden();
    EXPECT_FALSE(waiting->isShowing());
    EXPECT_EQ(waiting->alpha(), 0);
    EXPECT_EQ(ui::View::recordedAnimations().size(), 1u);
    waiting->hidden();
    EXPECT_EQ(ui::View::recordedAnimations().size(), 1u);

    // The alpha is already 0 here, but the view leaves the window only half a second after
    // hidden().
    advance(0.49);
    EXPECT_TRUE(onWindow(waiting));
    advance(0.01);
    EXPECT_FALSE(onWindow(waiting));
}

TEST_F(TiebaWaitingViewTest, HidingAViewThatIsNotShowingChangesNothing) {
    auto waiting = TiebaWaitingView::create();
    waiting->hidden();
    EXPECT_EQ(waiting->alpha(), 1);
    EXPECT_TRUE(ui::View::recordedAnimations().empty());
    EXPECT_EQ(loop().pendingTimers(), 0u);
}

}  // namespace
