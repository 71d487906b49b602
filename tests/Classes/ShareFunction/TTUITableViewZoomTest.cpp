/*
 * Checks the zoom that plays when a table row comes into view. One test hands cells to the
 * animator directly and compares the number of recorded animations before and after; the other
 * lets a table call it through its delegate while it reloads and scrolls. The animation record is
 * static on ui::View, and WidgetTest clears it before a test, so the counts start at zero.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/TTUITableViewZoom.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class TTUITableViewZoomTest : public WidgetTest {
protected:
    // Shows the row and tells whether it animated.
    bool show(int row, int section) {
        auto cell = ui::TableViewCell::create();
        cell->setFrame({0, 44.0 * row, 320, 44});
        table->addSubview(cell);
        // Puts another view above the cell; without it the cell would already be the last subview
        // and the front check below would prove nothing.
        table->addSubview(ui::View::create());
        size_t before = ui::View::recordedAnimations().size();
        zoom.animateTableView(*table, cell, ui::IndexPath::forRow(row, section));
        bool animated = ui::View::recordedAnimations().size() > before;
        if (animated) {
            EXPECT_EQ(table->subviews().back(), cell) << "brought to the front";
            const ui::AnimationRecord& r = ui::View::recordedAnimations().back();
            EXPECT_EQ(r.duration, 0.65);
            EXPECT_EQ(r.options, ui::AnimationOptionAllowUserInteraction);
        }
        // Checked with or without an animation: the cell must end opaque and unscaled.
        EXPECT_EQ(cell->alpha(), 1);
        EXPECT_TRUE(cell->transform().isIdentity());
        return animated;
    }
    std::shared_ptr<ui::TableView> table = ui::TableView::create(ui::Rect{0, 0, 320, 480});
    TTUITableViewZoom zoom;
};

TEST_F(TTUITableViewZoomTest, RowsAnimateTheFirstTimeTheyComeIntoView) {
    struct Step {
        int row, section;
        bool animates;
    };
    // Row 5 of section 0 was not shown before, yet must not animate, because row 9 of that section
    // was: what counts is the furthest row reached, not a set of rows seen.
    const Step steps[] = {
        {0, 0, true}, {1, 0, true}, {2, 0, true}, {1, 0, false}, {2, 0, false}, {3, 0, true},
        {9, 0, true}, {0, 1, true}, {1, 1, true}, {5, 0, false}, {1, 1, false},
    };
    for (const auto& s : steps) EXPECT_EQ(show(s.row, s.section), s.animates) << s.row << "," << s.section;
    zoom.resetViewedCells();
    EXPECT_TRUE(show(0, 0));
    EXPECT_TRUE(show(1, 0));
}

// A forum list: the table's willDisplayCell drives the zoom.
class ZoomingList : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return 30; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& t,
                                                             const ui::IndexPath&) override {
        auto cell = t.dequeueReusableCellWithIdentifier("TopicCell");
        return cell ? cell : ui::TableViewCell::create(ui::TableViewCellStyle::Default, "TopicCell");
    }
    void willDisplayCell(ui::TableView& t, const std::shared_ptr<ui::TableViewCell>& cell,
                         const ui::IndexPath& p) override {
        zoom.animateTableView(t, cell, p);
    }
    TTUITableViewZoom zoom;
};

TEST_F(TTUITableViewZoomTest, RowsScrolledIntoViewAnimateOnceFromTheTable) {
    auto list = std::make_shared<ZoomingList>();
    table->setDataSource(list);
    table->setDelegate(list);
    table->reloadData();  // rows 0 to 10 of 44 points in 480
    EXPECT_EQ(ui::View::recordedAnimations().size(), 11u);
    // (440 + 480) / 44 = 20.9, so row 20 is partly visible and counts; the ten new rows bring 11
    // animations to 21.
    table->setContentOffset({0, 440});  // rows 10 to 20: 11 to 20 are new
    EXPECT_EQ(ui::View::recordedAnimations().size(), 21u);
    table->setContentOffset({0, 0});  // back up: nothing new
    EXPECT_EQ(ui::View::recordedAnimations().size(), 21u);
    EXPECT_EQ(list->zoom.currentMaxDisplayedCell(), 20);
}

}  // namespace
