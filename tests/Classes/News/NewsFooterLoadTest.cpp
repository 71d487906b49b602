// The footer load of the news lists: when it starts, that only one runs, and that none starts while
// every row is shown.
#include <gtest/gtest.h>

#include "Classes/News/NewsFooterLoad.h"
#include "tests/support/TestSupport.h"

namespace {

// Tests the footer load on a bare table and spinner, with a callback that just counts, so no
// server is involved. A start runs the callback, turns the spinner and widens the bottom inset
// until stop() undoes both. The flag given to stop() decides whether later starts are blocked, and
// unblock() lifts that block.
class NewsFooterLoadTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        table = ui::TableView::create({0, 0, 320, 400});
        spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
        footer.attach(table, spinner);
    }
    void start() {
        footer.start([this] { ++loads; });
        loop().drain();
    }

    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::ActivityIndicatorView> spinner;
    NewsFooterLoad footer;
    int loads = 0;
};

TEST_F(NewsFooterLoadTest, StartsFivePointsPastTheEndOfRowsThatFillTheTable) {
    // The table is 400 high, so an offset of 605 shows down to 1005, five points past 1000, and
    // 604 falls one short. Rows 399 high do not fill the table, so even an offset of 50 does not
    // count.
    const struct {
        double contentHeight, offset;
        bool past;
    } cases[] = {{1000, 605, true}, {1000, 604, false}, {400, 5, true}, {399, 50, false}};
    auto list = ui::ScrollView::create({0, 0, 320, 400});
    for (const auto& c : cases) {
        list->setContentSize({320, c.contentHeight});
        list->setContentOffset({0, c.offset});
        EXPECT_EQ(NewsFooterLoad::pastTheEnd(*list), c.past) << c.contentHeight << "/" << c.offset;
    }
}

TEST_F(NewsFooterLoadTest, OneLoadRunsAtATimeAndNoneWhileEveryRowIsShown) {
    start();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(table->contentInset().bottom, 50);
    start();
    EXPECT_EQ(loads, 1) << "one at a time";

    // False means that rows are still to come, so the next start may run.
    footer.stop(false);
    loop().drain();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_EQ(table->contentInset().bottom, 0);
    start();
    EXPECT_EQ(loads, 2);

    footer.stop(true);
    start();
    EXPECT_EQ(loads, 2) << "every row shown";
    footer.unblock();
    start();
    EXPECT_EQ(loads, 3) << "rows shown again from the first page";
}

}  // namespace
