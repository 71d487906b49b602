/*
 * Checks the shipping screen: a two-column picker chooses letter and courier, a text field takes
 * the parcel number, and the ship button hands both to the order screen. open() wires each new
 * screen to the fixture's RecordingOrderHandler, whose shipments list shows what was sent. The
 * picker tests turn the wheels with scrollToRow and then compare the label, the stored value and
 * the row of the second column, which have to agree after each turn.
 */
#include "Classes/Preview/PreviewExpressView.h"

#include <gtest/gtest.h>

#include <set>

#include "Platform/UIKit/NavigationBar.h"
#include "tests/Classes/Preview/PreviewTestBase.h"
#include "tests/Classes/Preview/RecordingOrderHandler.h"

namespace {

class PreviewExpressViewTest : public PreviewTestBase {
protected:
    std::shared_ptr<PreviewExpressView> open() {
        auto screen = std::make_shared<PreviewExpressView>();
        screen->setOrderView(order);
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
    bool onTop(const std::shared_ptr<ui::ViewController>& screen) {
        return nav->topViewController() == screen;
    }
    // Where the picker container rests: its top edge in sView.
    double pickerTop(PreviewExpressView& screen) { return screen.pickerView()->frame().y(); }

    std::shared_ptr<RecordingOrderHandler> order = std::make_shared<RecordingOrderHandler>();
};

TEST_F(PreviewExpressViewTest, HoldsTheFiftyCouriersUnderNineteenLettersAndStartsOnTheFirst) {
    auto screen = open();
    // The order is fixed and not quite alphabetical: R stands before Q. Row numbers in these tests
    // count along this list from 0, so 5 is G, 8 is K, 11 is R, 13 is S and 18 is Z.
    const std::vector<std::string> letters = {"A", "B", "D", "E", "F", "G", "H", "J", "K", "L",
                                              "N", "R", "Q", "S", "T", "U", "X", "Y", "Z"};
    EXPECT_EQ(screen->pickLeftData(), letters);
    size_t couriers = 0;
    std::set<std::string> values;
    for (const auto& letter : letters) {
        const auto& group = screen->pickData().at(letter);
        EXPECT_FALSE(group.empty()) << letter;
        for (const auto& c : group) {
            EXPECT_EQ(c.key, letter);
            EXPECT_FALSE(c.title.empty());
            values.insert(c.value);
        }
        couriers += group.size();
    }
    EXPECT_EQ(couriers, 50u);
    // The set drops duplicates, so 50 couriers with 50 distinct values means that no value is used
    // twice.
    EXPECT_EQ(values.size(), 50u);
    EXPECT_EQ(screen->pickData().at("S")[1].value, "shunfeng");
    EXPECT_EQ(screen->pickData().at("S")[1].title, "顺丰快递");
    EXPECT_EQ(screen->pickData().at("R")[1].value, "rpx");

    EXPECT_TRUE(shows("确认发货"));
    EXPECT_EQ(screen->expressLabel()->text(), "A AAE快递");
    EXPECT_EQ(screen->expressValue(), "aae");
    auto& picker = *screen->picker();
    EXPECT_EQ(picker.numberOfComponents(), 2);
    EXPECT_EQ(picker.numberOfRowsInComponent(0), 19);
    EXPECT_EQ(picker.numberOfRowsInComponent(1), 2);
    EXPECT_EQ(picker.titleForRow(11, 0), "R");
    EXPECT_EQ(picker.titleForRow(1, 1), "安捷快递");
}

TEST_F(PreviewExpressViewTest, TurningTheLetterColumnRefillsTheCourierColumn) {
    auto screen = open();
    auto& picker = *screen->picker();
    screen->expressBtn();
    loop().drain();
    // Each step starts from the state the previous one left, so their order matters. Row 3 of G is
    // kept when the letter turns to Z, which also has four couriers, and gives 中邮物流. K has a
    // single courier, so row 3 no longer exists there and the selection goes to row 0. S then
    // keeps row 0 until the last step turns the courier column to row 1.
    const struct {
        int row, component;
        int couriers;  // rows of column 1 afterwards
        int rightRow;
        std::string label, value;
    } steps[] = {
        {5, 0, 4, 0, "G 国通快递", "guotong"},   {3, 1, 4, 3, "G 邮政国内小包", "gnxb"},
        {18, 0, 4, 3, "Z 中邮物流", "zhongyou"},  // the row is still there: kept
        {8, 0, 1, 0, "K 快捷速递", "kuaijie"},    // one courier only
        {13, 0, 3, 0, "S 申通快递", "shentong"}, {1, 1, 3, 1, "S 顺丰快递", "shunfeng"},
    };
    for (const auto& s : steps) {
        picker.scrollToRow(s.row, s.component);
        EXPECT_EQ(picker.numberOfRowsInComponent(1), s.couriers) << s.label;
        EXPECT_EQ(screen->rightRow(), s.rightRow) << s.label;
        EXPECT_EQ(picker.selectedRowInComponent(1), s.rightRow) << s.label;
        EXPECT_EQ(screen->expressLabel()->text(), s.label);
        EXPECT_EQ(screen->expressValue(), s.value);
    }
    // Opening the picker again shows the choice.
    screen->pickerCancelBtn();
    screen->expressBtn();
    EXPECT_EQ(picker.selectedRowInComponent(0), 13);
    EXPECT_EQ(picker.selectedRowInComponent(1), 1);
}

TEST_F(PreviewExpressViewTest, ThePickerSlidesUpOverTheKeyboardAndDownKeepingTheChoice) {
    auto screen = open();
    const double h = screen->sView()->bounds().height();
    ui::EventInjector input(window);
    // At rest the panel's top edge equals the height of sView, so it sits just below the visible
    // part.
    EXPECT_EQ(pickerTop(*screen), h);

    ASSERT_TRUE(input.tapView(screen->textField()));
    EXPECT_TRUE(screen->textField()->isFirstResponder());
    ASSERT_TRUE(input.tapView(screen->courierButton()));
    loop().drain();
    EXPECT_FALSE(screen->textField()->isFirstResponder());
    EXPECT_FALSE(screen->pickerView()->isHidden());
    EXPECT_EQ(pickerTop(*screen), h - PreviewExpressView::kPickerHeight);
    // The last subview is drawn on top, so the other views of sView cannot cover the panel.
    EXPECT_EQ(screen->sView()->subviews().back(), screen->pickerView());

    screen->picker()->scrollToRow(13, 0);
    // 取消 closes the panel but does not undo the turn: letter row 13 is S, and its first courier,
    // shentong, stays chosen.
    ASSERT_TRUE(input.tapText("取消"));
    loop().drain();
    EXPECT_EQ(pickerTop(*screen), h);
    EXPECT_EQ(screen->expressValue(), "shentong");

    // Editing the number puts the picker away.
    ASSERT_TRUE(input.tapView(screen->courierButton()));
    ASSERT_TRUE(input.tapView(screen->textField()));
    loop().drain();
    EXPECT_EQ(pickerTop(*screen), h);
    EXPECT_TRUE(screen->textField()->isFirstResponder());
    // The return key puts the keyboard away.
    input.typeText("\n");
    EXPECT_FALSE(screen->textField()->isFirstResponder());
}

TEST_F(PreviewExpressViewTest, ShipsTheChosenCourierWithTheNumberAsTyped) {
    // Blanks count only in the check for an empty number: three spaces are refused, while the
    // spaces around SF1000000003 are sent along with it.
    const struct {
        std::string typed;
        bool sent;
    } cases[] = {
        {"123", true},
        {" SF1000000003 ", true},  // sent as typed
        {"", false},
        {"   ", false},  // blanks alone are no number
    };
    for (const auto& c : cases) {
        order->shipments.clear();
        auto screen = open();
        ui::EventInjector input(window);
        ASSERT_TRUE(input.tapView(screen->textField()));
        input.typeText(c.typed);
        ASSERT_TRUE(input.tapView(screen->shipButton()));
        loop().drain();
        if (c.sent) {
            ASSERT_EQ(order->shipments.size(), 1u) << c.typed;
            // The picker was not touched, so the courier is the one the screen starts with.
            EXPECT_EQ(order->shipments[0].logId, "aae");
            EXPECT_EQ(order->shipments[0].logNum, c.typed);
            EXPECT_FALSE(onTop(screen));
        } else {
            EXPECT_TRUE(order->shipments.empty()) << c.typed;
            EXPECT_TRUE(shows("快递单号为空，请输入！")) << c.typed;
            EXPECT_TRUE(screen->textField()->isFirstResponder());
            EXPECT_TRUE(onTop(screen));
            // The refused screen is still on the stack and has to go before the next case opens
            // its own.
            nav->popViewController(false);
        }
        advance(2);
    }
}

TEST_F(PreviewExpressViewTest, ACourierWithoutValueOrGoingBackShipsNothing) {
    auto screen = open();
    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapView(screen->textField()));
    input.typeText("123");
    // Empties the courier by hand. With 123 typed the number is accepted, so the missing courier
    // is what stops the shipment.
    screen->setExpressValue("");
    screen->shipBtn();
    loop().drain();
    EXPECT_TRUE(shows("请选择物流！"));
    EXPECT_TRUE(onTop(screen));

    screen->backBtn();
    loop().drain();
    EXPECT_FALSE(onTop(screen));
    EXPECT_TRUE(order->shipments.empty());
}

}  // namespace
