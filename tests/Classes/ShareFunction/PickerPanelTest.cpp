/*
 * Checks the panel that puts a bar with two buttons over a picker: its layout, its subview order,
 * and that each button runs its own callback. PickerPanel::create returns the view together with
 * its bar and picker, so the test can reach each part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ShareFunction/PickerPanel.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

// The least a picker needs. One object plays both roles, so the same pointer is passed twice
// below.
struct Columns : ui::PickerViewDataSource, ui::PickerViewDelegate {
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView&, int) override { return 3; }
};

class PickerPanelTest : public WidgetTest {};

TEST_F(PickerPanelTest, TheBarOverThePickerCancelsOnTheLeftAndIsDoneOnTheRight) {
    auto columns = std::make_shared<Columns>();
    std::vector<std::string> pressed;
    PickerPanel panel = PickerPanel::create(
        {0, 500, 300, 260}, [&] { pressed.push_back("cancel"); }, [&] { pressed.push_back("done"); }, columns,
        columns);

    EXPECT_EQ(panel.view->frame(), (ui::Rect{0, 500, 300, 260}));
    EXPECT_EQ(panel.view->backgroundColor(), ui::Color::whiteColor());
    ASSERT_EQ(panel.view->subviews().size(), 2u);
    EXPECT_EQ(panel.view->subviews()[0], panel.bar);
    EXPECT_EQ(panel.view->subviews()[1], panel.picker);
    EXPECT_EQ(panel.bar->frame(), (ui::Rect{0, 0, 300, 44}));
    // The picker takes what the 44 point bar leaves: 260 - 44 = 216.
    EXPECT_EQ(panel.picker->frame(), (ui::Rect{0, 44, 300, 216}));
    EXPECT_TRUE(panel.picker->showsSelectionIndicator());
    EXPECT_EQ(panel.picker->dataSource(), columns);

    ASSERT_TRUE(panel.bar->leftButton());
    ASSERT_TRUE(panel.bar->rightButton());
    EXPECT_EQ(panel.bar->leftButton()->title(), "取消");
    EXPECT_EQ(panel.bar->rightButton()->title(), "完成");
    // Right before left, so swapped callbacks would give the list in the wrong order.
    panel.bar->rightButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    panel.bar->leftButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(pressed, (std::vector<std::string>{"done", "cancel"}));
}

}  // namespace
