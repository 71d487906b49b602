/*
 * Checks the short message box: its default values, the sizes and places worked out from its text
 * and result, and its life on the window. Pictures are looked up through the main bundle, which is
 * global, so the fixture points it at a temporary folder of small generated bitmaps and puts the
 * old path back afterwards. Text, result and duration are set before setup() or show() is called.
 * Time moves by the manual clock, so the delays are checked without waiting.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/TiebaToastView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class TiebaToastViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Saved before the assertions below, because TearDown() runs even when SetUp() stops at
        // one of them and needs a path to restore.
        savedFolder_ = ns::Bundle::mainBundle().resourcePath();
        for (const char* name : {"bg_inform_208.png", "icon_toast_success.png", "icon_toast_failed.png"})
            ASSERT_TRUE(render::Bitmap(4, 4).writePng(pictures_.path() / name));
        ns::Bundle::mainBundle().setResourcePath(pictures_.path());
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedFolder_);
        WidgetTest::TearDown();
    }

    // Searches the subviews only, so the toast's own background image is not mistaken for the
    // icon.
    static std::shared_ptr<ui::ImageView> iconOf(const TiebaToastView& toast) {
        for (const auto& v : toast.subviews())
            if (auto icon = std::dynamic_pointer_cast<ui::ImageView>(v)) return icon;
        return nullptr;
    }
    static std::shared_ptr<ui::Label> labelOf(const TiebaToastView& toast) {
        for (const auto& v : toast.subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) return label;
        return nullptr;
    }

    testing_support::TempDir pictures_;
    std::filesystem::path savedFolder_;
};

TEST_F(TiebaToastViewTest, Defaults) {
    auto toast = TiebaToastView::create();
    EXPECT_EQ(toast->toastResult(), 0);
    EXPECT_EQ(toast->toastDuration(), 1500);
    EXPECT_EQ(toast->toastText(), "");
}

TEST_F(TiebaToastViewTest, SizeIconAndTextPlaces) {
    struct Case {
        std::string text;
        int result;
        double width;  // of the toast
        double labelWidth;
        const char* icon;
    };
    // The width is the label's width plus 40, but at least 104: 16 + 40 = 56 gives 104, while 96 +
    // 40 gives 136. With a line break the longest line decides, here 7 characters of 16 points =
    // 112. A result of -3 shows the failure icon just as 1 does.
    const Case cases[] = {
        {"OK", 0, 104, 16, "icon_toast_success.png"},
        {"删除失败", 1, 104, 64, "icon_toast_failed.png"},  // 64 + 40 = 104 exactly
        {"发帖成功了吗", -3, 136, 96, "icon_toast_failed.png"},
        {"abcdefghijklm", 0, 144, 104, "icon_toast_success.png"},
        {"短\n第二行更长一些", 0, 152, 112, "icon_toast_success.png"},  // lines stay lines
    };
    for (const auto& c : cases) {
        auto toast = TiebaToastView::create();
        toast->setToastText(c.text);
        toast->setToastResult(c.result);
        toast->setup();
        EXPECT_EQ(toast->frame(), (ui::Rect{0, 0, c.width, 104})) << c.text;
        ASSERT_TRUE(toast->image()) << c.text;
        EXPECT_TRUE(toast->image()->isResizable());
        EXPECT_EQ(toast->image()->capInsets(), (ui::EdgeInsets{10, 10, 10, 10}));

        auto icon = iconOf(*toast);
        ASSERT_TRUE(icon && icon->image()) << c.text;
        EXPECT_NE(icon->image()->path().find(c.icon), std::string::npos) << c.text;
        // The 30-point icon is centred across the toast: at width 104 it starts at 52 - 15 = 37.
        EXPECT_EQ(icon->frame(), (ui::Rect{c.width / 2 - 15, 20, 30, 30})) << c.text;

        auto label = labelOf(*toast);
        ASSERT_TRUE(label) << c.text;
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->frame().width(), c.labelWidth) << c.text;
        EXPECT_EQ(label->center(), (ui::Point{c.width / 2, 75})) << c.text;
        EXPECT_TRUE(label->font().bold);
        EXPECT_EQ(label->font().pointSize, 16);
    }
}

TEST_F(TiebaToastViewTest, ShownAboveTheMiddleThenFadedThenRemoved) {
    struct Case {
        int duration;
        double shownFor;
    };
    const Case cases[] = {{1500, 1.5}, {3000, 3.0}};
    for (const auto& c : cases) {
        // The test watches through a weak pointer and drops its strong ones, so that the expiry
        // check at the end shows that nothing else keeps the toast alive.
        std::weak_ptr<TiebaToastView> weak;
        {
            auto toast = TiebaToastView::create();
            toast->setToastText("回复成功");
            toast->setToastDuration(c.duration);
            toast->show();
            weak = toast;
        }
        auto toast = weak.lock();
        ASSERT_TRUE(onWindow(toast));
        EXPECT_DOUBLE_EQ(toast->center().x, 160);
        // Half of the window's 568 points, less a tenth of them.
        EXPECT_DOUBLE_EQ(toast->center().y, 284 - 56.8);
        toast.reset();

        advance(c.shownFor - 0.01);
        EXPECT_EQ(weak.lock()->alpha(), 1);
        advance(0.01);
        // The alpha reads 0 as soon as the fade starts; the view stays on the window for one more
        // second.
        EXPECT_EQ(weak.lock()->alpha(), 0);
        advance(0.99);
        EXPECT_TRUE(onWindow(weak.lock()));
        advance(0.01);
        EXPECT_TRUE(weak.expired()) << "removed from the window and let go";
    }
}

}  // namespace
