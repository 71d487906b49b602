// The floating recommend button: a tap without movement acts, a drag moves it up and down within
// its superview and does not act.
#include <gtest/gtest.h>

#include "Classes/ShareAndFunctions/RecommendMoveView.h"
#include "Platform/UIKit/View.h"
#include "tests/support/TestSupport.h"

namespace {

class FloatingButtonTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        area = ui::View::create({0, 0, 320, 568});
        button = RecommendMoveView::create();
        button->setFrame({0, 300, 28, 77});
        button->addTarget([this](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);
        area->addSubview(button);
    }
    // A finger from one point of the superview to others, then up.
    void drag(std::initializer_list<ui::Point> points) {
        auto it = points.begin();
        button->touchesBegan(button->convertPointFromView(*it, area.get()));
        for (++it; it != points.end(); ++it)
            button->touchesMoved(button->convertPointFromView(*it, area.get()));
        button->touchesEnded(button->convertPointFromView(*(points.end() - 1), area.get()));
    }

    std::shared_ptr<ui::View> area;
    std::shared_ptr<RecommendMoveView> button;
    int taps = 0;
};

TEST_F(FloatingButtonTest, ATapWithoutMovementActsAndADragDoesNot) {
    drag({{14, 338}});
    EXPECT_EQ(taps, 1);
    drag({{14, 338}, {14, 338.5}});
    EXPECT_EQ(taps, 1) << "any movement is a drag";
    button->touchesBegan({14, 38});
    button->touchesCancelled({14, 38});
    EXPECT_EQ(taps, 1);
}

TEST_F(FloatingButtonTest, ADragMovesTheButtonUpAndDownWithinItsSuperview) {
    struct Case {
        const char* what;
        std::vector<ui::Point> path;  // in the superview; the button's centre is at (14, 338.5)
        double y;                     // the centre after
    } cases[] = {
        {"down", {{14, 338.5}, {200, 400}}, 400},
        {"the finger 20 below the centre keeps its distance", {{14, 358.5}, {14, 420}}, 400},
        {"up to the top limit", {{14, 338.5}, {14, 48.5}}, 48.5},
        {"beyond the top: the last allowed place", {{14, 338.5}, {14, 60}, {14, 20}}, 60},
        {"down to the bottom limit", {{14, 338.5}, {14, 529.5}}, 529.5},
        {"beyond the bottom", {{14, 338.5}, {14, 500}, {14, 560}}, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        button->setFrame({0, 300, 28, 77});
        // The finger's first move, where it went down, records its distance from the centre.
        button->touchesBegan(button->convertPointFromView(c.path.front(), area.get()));
        for (auto it = c.path.begin(); it != c.path.end(); ++it)
            button->touchesMoved(button->convertPointFromView(*it, area.get()));
        button->touchesEnded({0, 0});
        EXPECT_EQ(button->center().x, 14) << "only up and down";
        EXPECT_DOUBLE_EQ(button->center().y, c.y);
    }
    EXPECT_EQ(taps, 0);
}

}  // namespace
