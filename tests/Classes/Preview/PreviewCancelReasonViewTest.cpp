/*
 * Drives the cancel-reason screen with injected typing and taps and checks what reaches the order
 * screen behind it. open() pushes a fresh screen wired to the fixture's RecordingOrderHandler, and
 * the tests read the handler's reasons list to see whether something was sent. One handler serves
 * all screens of a test, so a test that opens several has to clear the list in between.
 */
#include "Classes/Preview/PreviewCancelReasonView.h"

#include <gtest/gtest.h>

#include "tests/Classes/Preview/PreviewTestBase.h"
#include "tests/Classes/Preview/RecordingOrderHandler.h"

namespace {

class PreviewCancelReasonViewTest : public PreviewTestBase {
protected:
    std::shared_ptr<PreviewCancelReasonView> open() {
        auto screen = std::make_shared<PreviewCancelReasonView>();
        screen->setOrderView(order);
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
    bool onTop(const std::shared_ptr<ui::ViewController>& screen) {
        return nav->topViewController() == screen;
    }

    std::shared_ptr<RecordingOrderHandler> order = std::make_shared<RecordingOrderHandler>();
};

TEST_F(PreviewCancelReasonViewTest, OpensWithTheEntryTakingTheKeyboard) {
    auto screen = open();
    EXPECT_TRUE(shows("取消理由"));
    EXPECT_TRUE(shows("请输入取消订单的原因，如果不需要填写可直接返回"));
    EXPECT_TRUE(screen->msgTextView()->isFirstResponder());
    EXPECT_EQ(screen->msgTextView()->frame(), (ui::Rect{10, 54, 300, 140}));
    // rfind with position 0 is a prefix test, so text after these words is allowed to change.
    EXPECT_EQ(screen->msgTextView()->placeholder().rfind("最多可输入100个字", 0), 0u);
}

TEST_F(PreviewCancelReasonViewTest, SendsTheTrimmedReasonAndRefusesABlankOne) {
    const struct {
        std::string typed;
        std::string sent;  // empty: refused
    } cases[] = {
        {"", ""},         {"  \n\t \n", ""}, {"\u3000 ", ""}, {"  买家 不想要了 \n", "买家 不想要了"},
        {"缺货", "缺货"},
    };
    for (const auto& c : cases) {
        order->reasons.clear();
        auto screen = open();
        ui::EventInjector(window).typeText(c.typed);
        EXPECT_EQ(screen->msgTextView()->text(), c.typed);
        ui::EventInjector(window).tapView(screen->sendButton());
        loop().drain();
        if (c.sent.empty()) {
            EXPECT_TRUE(order->reasons.empty()) << c.typed;
            EXPECT_TRUE(shows("请输入取消订单的原因！")) << c.typed;
            EXPECT_TRUE(onTop(screen)) << c.typed;
            // A refused reason leaves the screen open, so it is popped by hand before the next
            // case pushes another.
            nav->popViewController(false);
        } else {
            ASSERT_EQ(order->reasons.size(), 1u) << c.typed;
            EXPECT_EQ(order->reasons[0], c.sent);
            EXPECT_FALSE(onTop(screen)) << c.typed;
        }
        advance(2);
    }
}

TEST_F(PreviewCancelReasonViewTest, GoingBackSendsNothing) {
    auto screen = open();
    ui::EventInjector(window).typeText("不要了");
    screen->backBtn();
    loop().drain();
    EXPECT_FALSE(onTop(screen));
    EXPECT_TRUE(order->reasons.empty());
}

TEST_F(PreviewCancelReasonViewTest, AClosedOrderScreenIsNotCalled) {
    auto screen = open();
    // Gives up the fixture's reference while the screen is still open; doneBtn must close the
    // screen all the same.
    order.reset();
    ui::EventInjector(window).typeText("不要了");
    screen->doneBtn();
    loop().drain();
    EXPECT_FALSE(onTop(screen));
}

}  // namespace
