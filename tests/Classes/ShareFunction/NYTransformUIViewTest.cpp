/*
 * Checks that adding a subview with tag 0 turns it to landscape, moves the status bar with it and
 * records one animation, while another tag leaves all three alone. The tagged view goes first,
 * while nothing has been turned yet.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/NYTransformUIView.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class NYTransformUIViewTest : public WidgetTest {};

TEST_F(NYTransformUIViewTest, TurnsOnlySubviewsWithTagZeroIntoLandscape) {
    auto host = NYTransformUIView::create(ui::Rect{0, 0, 320, 568});

    auto tagged = ui::View::create(ui::Rect{0, 0, 10, 10});
    tagged->setTag(3);
    host->addSubview(tagged);
    EXPECT_TRUE(tagged->transform().isIdentity());
    EXPECT_EQ(ui::Application::shared().statusBarOrientation(), ui::InterfaceOrientation::Portrait);
    EXPECT_TRUE(ui::View::recordedAnimations().empty());

    auto plain = ui::View::create(ui::Rect{0, 0, 10, 10});
    host->addSubview(plain);
    const ui::AffineTransform& t = plain->transform();
    // A quarter turn: a = d = cos 90° = 0, b = sin 90° = 1, c = -1. The cosine is not exactly zero
    // in floating point, hence the tolerance.
    EXPECT_NEAR(t.a, 0, 1e-12);
    EXPECT_NEAR(t.b, 1, 1e-12);
    EXPECT_NEAR(t.c, -1, 1e-12);
    EXPECT_NEAR(t.d, 0, 1e-12);
    EXPECT_EQ(ui::Application::shared().statusBarOrientation(), ui::InterfaceOrientation::LandscapeRight);
    ASSERT_EQ(ui::View::recordedAnimations().size(), 1u);
    EXPECT_EQ(ui::View::recordedAnimations()[0].name, "changeToLandscapeMode");
    EXPECT_EQ(ui::View::recordedAnimations()[0].duration, 0.5);
}

}  // namespace
