/*
 * Creates views under different system versions and status bar states, then checks frame and
 * clipping. From version 7 the given frame is replaced by the screen area below the bar: with a
 * visible bar y is 20 and the height 568 - 20 = 548.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/BaseUIView.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class BaseUIViewTest : public WidgetTest {};

TEST_F(BaseUIViewTest, TakesTheAreaBelowTheStatusBarFromVersionSeven) {
    struct Case {
        const char* version;
        bool statusBarHidden;
        ui::Rect frame;
    };
    const ui::Rect given{10, 30, 50, 60};
    const Case cases[] = {
        {"8.1", false, {0, 20, 320, 548}},
        {"7.0", true, {0, 0, 320, 568}},
        {"6.1", false, given},
        {"6.1", true, given},
    };
    for (const auto& c : cases) {
        // Version and bar state must be in place before create, as the frame is checked straight
        // after it.
        ui::Device::current().setSystemVersion(c.version);
        ui::Application::shared().setStatusBarHidden(c.statusBarHidden);
        auto view = BaseUIView::create(given);
        EXPECT_EQ(view->frame(), c.frame) << c.version << " hidden " << c.statusBarHidden;
    }
}

TEST_F(BaseUIViewTest, DoesNotClipFromVersionSeven) {
    ui::Device::current().setSystemVersion("7.0");
    auto view = BaseUIView::create();
    EXPECT_FALSE(view->clipsToBounds());
}

}  // namespace
