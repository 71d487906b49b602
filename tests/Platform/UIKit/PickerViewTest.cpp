/*
 * Checks a two-column picker wheel against a small in-memory model that acts as both its data
 * source and its delegate. The picker asks the model for counts and titles, while the model logs
 * each selection it is told of, so a test can compare the selected row with what was reported.
 * Column 1 depends on the group held in the model, which the tests set by hand and follow with a
 * reload.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/UIKit/PickerView.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

// Two columns: groups, then the items of the group chosen in column 0.
struct Groups : ui::PickerViewDataSource, ui::PickerViewDelegate {
    std::vector<std::vector<std::string>> items = {{"a1", "a2", "a3"}, {"b1"}, {}};
    int group = 0;
    std::vector<std::pair<int, int>> told;  // (row, component)

    int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView&, int component) override {
        // Column 1 is counted from the current group alone: 3 rows for group 0, 1 for group 1 and
        // 0 for group 2.
        return component == 0 ? static_cast<int>(items.size()) : static_cast<int>(items[group].size());
    }
    std::string titleForRow(ui::PickerView&, int row, int component) override {
        return component == 0 ? "g" + std::to_string(row) : items[group][static_cast<size_t>(row)];
    }
    void didSelectRow(ui::PickerView&, int row, int component) override { told.emplace_back(row, component); }
};

class PickerViewTest : public uikit_test::UIKitTest {
protected:
    std::shared_ptr<Groups> groups = std::make_shared<Groups>();
    std::shared_ptr<ui::PickerView> picker = ui::PickerView::create({0, 0, 320, 216});
    void SetUp() override {
        UIKitTest::SetUp();
        picker->setDataSource(groups);
        picker->setDelegate(groups);
    }
};

TEST_F(PickerViewTest, AsksItsSourceAndStartsOnTheFirstRows) {
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 3);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    EXPECT_EQ(picker->selectedRowInComponent(2), -1);
    EXPECT_EQ(picker->titleForRow(2, 1), "a3");
}

TEST_F(PickerViewTest, SelectingKeepsWithinTheRowsAndOnlyAPersonsTurnIsTold) {
    // Column 1 has rows 0 to 2, so 7 is pulled down to 2 and -3 up to 0. Neither call reaches the
    // delegate, unlike scrollToRow below.
    picker->selectRow(7, 1, true);
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    picker->selectRow(-3, 1);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    EXPECT_TRUE(groups->told.empty());

    picker->scrollToRow(1, 0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    ASSERT_EQ(groups->told.size(), 1u);
    EXPECT_EQ(groups->told[0], std::make_pair(1, 0));
    picker->scrollToRow(0, 5);  // no such column
    EXPECT_EQ(groups->told.size(), 1u);
}

TEST_F(PickerViewTest, AReloadedColumnKeepsARowThatIsStillThereElseTakesItsLast) {
    struct Case {
        int group;
        int before;
        int after;
    } cases[] = {
        {0, 1, 1},   // same rows: kept
        {1, 2, 0},   // one row left: the last
        {2, 0, -1},  // no rows
    };
    for (const auto& c : cases) {
        // Each case starts again from the three rows of group 0. Otherwise the single row left by
        // the second case would limit the row chosen next. In that case row 2 is selected, one row
        // remains after the reload, and the selection becomes 0.
        groups->group = 0;
        picker->reloadAllComponents();
        picker->selectRow(c.before, 1);
        groups->group = c.group;
        picker->reloadComponent(1);
        EXPECT_EQ(picker->numberOfRowsInComponent(1), static_cast<int>(groups->items[c.group].size()));
        EXPECT_EQ(picker->selectedRowInComponent(1), c.after) << c.group;
    }
    // A column without rows cannot be turned.
    picker->scrollToRow(0, 1);
    // The log covers the whole loop too, so this also shows that selectRow and the reloads told
    // the delegate nothing.
    EXPECT_TRUE(groups->told.empty());
}

}  // namespace
