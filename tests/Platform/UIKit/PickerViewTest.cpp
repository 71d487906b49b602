#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/PickerView.h"

namespace {

// Wheels of given row counts; rows are titled "c.r"; the choices are logged.
class Wheels : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(ui::PickerView&) override { return static_cast<int>(rows.size()); }
    int numberOfRowsInComponent(ui::PickerView&, int component) override {
        return rows[static_cast<size_t>(component)];
    }
    std::string titleForRow(ui::PickerView&, int row, int component) override {
        return std::to_string(component) + "." + std::to_string(row);
    }
    void didSelectRow(ui::PickerView&, int row, int component) override {
        chosen.push_back(std::to_string(component) + "." + std::to_string(row));
    }
    std::vector<int> rows;
    std::vector<std::string> chosen;
};

TEST(PickerViewTest, CountsWheelsOnFirstUseAndKeepsEachSelectionOnARowItHas) {
    auto wheels = std::make_shared<Wheels>();
    wheels->rows = {0, 5};
    auto picker = ui::PickerView::create({0, 0, 320, 216});
    picker->setDataSource(wheels);
    picker->setDelegate(wheels);

    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    EXPECT_EQ(picker->selectedRowInComponent(2), -1);
    EXPECT_EQ(picker->titleForRow(3, 1), "1.3");

    // Selecting from code tells nobody; a row the wheel lacks changes nothing.
    picker->selectRow(4, 1, true);
    picker->selectRow(5, 1, true);
    picker->selectRow(0, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(1), 4);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    EXPECT_TRUE(wheels->chosen.empty());

    // Counts change only on reload: a shrunk wheel rests on its last row, a grown empty one on its first.
    wheels->rows = {3, 2};
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 5);
    picker->reloadComponent(1);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 2);
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);

    // A person's turn selects and tells the delegate.
    EXPECT_TRUE(picker->spinToRow(2, 0));
    EXPECT_FALSE(picker->spinToRow(3, 0));
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_EQ(wheels->chosen, std::vector<std::string>{"0.2"});

    wheels->rows = {};
    picker->reloadAllComponents();
    EXPECT_EQ(picker->numberOfComponents(), 0);
    EXPECT_FALSE(picker->spinToRow(0, 0));
}

}  // namespace
