/*
 * Shows alerts in a test window, presses a button by its title and checks which index reaches the
 * callback. The cancel button is index 0 and the optional other button index 1. Pressing hides the
 * alert whether or not a callback was given.
 */
#include <optional>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AlertBlock.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class AlertBlockTest : public WidgetTest {};

TEST_F(AlertBlockTest, HandsThePressedButtonsIndexToTheCallback) {
    struct Case {
        std::optional<std::string> other;
        std::string press;
        std::vector<std::string> buttons;
        long expected;
    };
    const Case cases[] = {
        {"确定", "确定", {"取消", "确定"}, 1},
        {"确定", "取消", {"取消", "确定"}, 0},
        {std::nullopt, "取消", {"取消"}, 0},
    };
    for (const auto& c : cases) {
        // Collecting into a vector shows a missing or repeated call as well as a wrong index.
        std::vector<long> pressed;
        auto alert = AlertBlock::create("提示", "确定要删除吗？", "取消", c.other,
                                        [&pressed](long index) { pressed.push_back(index); });
        alert->show();
        EXPECT_EQ(alert->buttonTitles(), c.buttons);
        ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton(c.press)) << c.press;
        EXPECT_EQ(pressed, (std::vector<long>{c.expected})) << c.press;
        EXPECT_FALSE(alert->isVisible());
    }
}

TEST_F(AlertBlockTest, WithoutACallbackThePressIsIgnored) {
    std::weak_ptr<AlertBlock> weak;
    {
        auto alert = AlertBlock::create("提示", "确定要删除吗？", "取消", "确定", nullptr);
        alert->show();
        // With the local shared pointer gone at the end of the block, only another owner can keep
        // the alert alive until the press. Callers therefore need not store it.
        weak = alert;
    }
    EXPECT_TRUE(ui::EventInjector(window).chooseAlertButton("确定"));
    ASSERT_FALSE(weak.expired()) << "the application keeps shown alerts";
    EXPECT_FALSE(weak.lock()->isVisible());
}

}  // namespace
