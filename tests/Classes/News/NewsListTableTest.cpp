// A chosen comment row is scrolled up above the keyboard, and only when the keyboard would cover it.
#include <gtest/gtest.h>

#include "Classes/News/NewsListTable.h"
#include "tests/support/TestSupport.h"

namespace {

// Twenty rows.
class TwentyRows : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return 20; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
        return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Row");
    }
};

class NewsListTableTest : public testing_support::ManualClockTest {};

TEST_F(NewsListTableTest, ARowEndsFortyTwoPointsAboveTheKeyboard) {
    // The table starts at 44 on a screen 480 high; the keyboard is 216 high.
    const struct {
        int row;
        double startOffset, liftedOffset;
    } cases[] = {
        {5, 0, 122},    // ends at 344: 122 too low
        {1, 0, 0},      // ends at 144: clear of the keyboard
        {5, 100, 122},  // already scrolled by 100: 22 more
        {2, 100, 100},  // ends at 94 once scrolled: stays
    };
    auto source = std::make_shared<TwentyRows>();
    for (const auto& c : cases) {
        auto table = NewsListTable::create({0, 44, 320, 392}, source, nullptr);
        table->setRowHeight(50);
        table->reloadData();
        table->setContentOffset({0, c.startOffset});
        NewsListTable::liftRowAboveKeyboard(*table, c.row, 216, 480);
        loop().advance(1);
        EXPECT_DOUBLE_EQ(table->contentOffset().y, c.liftedOffset) << c.row << "/" << c.startOffset;
    }
}

}  // namespace
