/*
 * Drives a table view through layout, scrolling, taps, editing and animated row changes, against a
 * list model that is both its data source and its delegate. A test writes row heights into the
 * model and then lets a layout, a reload or an insert or delete call make the table ask for them.
 * What the table reports back lands in the model's logs and counters. Geometry is checked in
 * content coordinates, while taps are given in window coordinates. Animated changes are checked
 * twice: the frame holds the final place at once, and the presentation follows the test clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TapGestureRecognizer.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using ui::IndexPath;
using ui::Rect;

// A list screen: sections of rows with given heights, optional section headers and footers, and
// a log of what the table told it.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(heights.size()); }
    int numberOfRowsInSection(ui::TableView&, int section) override {
        return static_cast<int>(heights[static_cast<size_t>(section)].size());
    }
    double heightForRowAtIndexPath(ui::TableView&, const IndexPath& p) override {
        return heights[static_cast<size_t>(p.section)][static_cast<size_t>(p.row)];
    }
    double heightForHeaderInSection(ui::TableView& t, int section) override {
        // A height of 0 stands for "not set" and falls back to the base class, so the default
        // spacing of the table's style can show through.
        return headerHeight ? headerHeight : TableViewDelegate::heightForHeaderInSection(t, section);
    }
    double heightForFooterInSection(ui::TableView& t, int section) override {
        return footerHeight ? footerHeight : TableViewDelegate::heightForFooterInSection(t, section);
    }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView&, int section) override {
        // Without a height there is no view either. The tag identifies the section later: the
        // header of section 1 carries 101.
        if (!headerHeight) return nullptr;
        auto v = ui::View::create();
        v->setTag(100 + section);
        return v;
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& t, const IndexPath& p) override {
        // The reuse queue is asked first, and only a miss counts as created. That count is how the
        // tests tell a reused cell from a new one.
        auto cell = t.dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "Row");
            ++created;
        }
        // The text is set on every request, because a reused cell still carries the text of its
        // former row. Tests also find rows on screen by it.
        cell->textLabel()->setText("row " + std::to_string(p.section) + "." + std::to_string(p.row));
        return cell;
    }
    void willDisplayCell(ui::TableView&, const std::shared_ptr<ui::TableViewCell>&,
                         const IndexPath& p) override {
        displayed.push_back(p);
    }
    void didHighlightRowAtIndexPath(ui::TableView&, const IndexPath& p) override {
        log.push_back("highlight");
    }
    void didUnhighlightRowAtIndexPath(ui::TableView&, const IndexPath& p) override {
        log.push_back("unhighlight");
    }
    void didSelectRowAtIndexPath(ui::TableView& t, const IndexPath& p) override {
        log.push_back("select " + std::to_string(p.section) + "." + std::to_string(p.row));
        // Calls back into the table while it is still reporting the selection, so the table must
        // cope with a row being deselected from inside this callback.
        if (deselectOnSelect) t.deselectRowAtIndexPath(p, true);
    }
    void commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                            const IndexPath& p) override {
        // Only logs the request. The heights stay as they are, so the row is still in the table
        // after a delete has been committed.
        if (style == ui::TableViewCellEditingStyle::Delete) log.push_back("delete " + std::to_string(p.row));
    }

    // This is the whole model: one inner list per section, one height per row. Changing it does
    // not notify the table; a test has to follow with a layout, reload, insert or delete.
    std::vector<std::vector<double>> heights;
    double headerHeight = 0;
    double footerHeight = 0;
    bool deselectOnSelect = false;
    int created = 0;
    std::vector<IndexPath> displayed;
    std::vector<std::string> log;
};

// Puts a 200-point-high table at y 20 of a key window. A content point therefore appears at window
// y = content y - scroll offset + 20, which the tap tests rely on.
class TableViewTest : public uikit_test::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        window = ui::Window::create(Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
        table = ui::TableView::create(Rect{0, 20, 320, 200});
        // The model has no sections yet at this point. Each test fills in its heights before the
        // table is first laid out or reloaded.
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
    }
    std::vector<IndexPath> visible() const { return table->indexPathsForVisibleRows(); }
    // Both ends are included: range(0, 2, 5) holds four rows.
    static std::vector<IndexPath> range(int section, int first, int last) {
        std::vector<IndexPath> v;
        for (int r = first; r <= last; ++r) v.push_back(IndexPath::forRow(r, section));
        return v;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<ui::TableView> table;
};

TEST_F(TableViewTest, LaysOutVisibleRowsAndReusesCellsThatScrollOut) {
    rows->heights = {std::vector<double>(20, 50)};
    window->layoutIfNeeded();  // the first layout loads the table
    // Twenty rows of 50 make 1000 points, of which the 200 visible ones hold rows 0 to 3. Cells
    // are made for those four only.
    EXPECT_EQ(table->contentSize(), (ui::Size{320, 1000}));
    EXPECT_EQ(visible(), range(0, 0, 3));
    EXPECT_EQ(rows->created, 4);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0))->frame(), (Rect{0, 150, 320, 50}));
    // A row out of view has no cell, so the lookup gives null instead of building one.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(4, 0)), nullptr);
    EXPECT_EQ(rows->displayed, range(0, 0, 3));

    // Two rows scroll out at the top and two come in at the bottom, in the cells that left.
    auto first = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    table->setContentOffset({0, 100});
    // At offset 100 the table shows content 100 to 300, which is rows 2 to 5. Rows 0 and 1 have
    // given up their cells by the time 4 and 5 need theirs.
    EXPECT_EQ(visible(), range(0, 2, 5));
    EXPECT_EQ(rows->created, 4) << "no new cell while the reuse queue has one";
    auto c4 = table->cellForRowAtIndexPath(IndexPath::forRow(4, 0));
    auto c5 = table->cellForRowAtIndexPath(IndexPath::forRow(5, 0));
    EXPECT_TRUE(c4 == first || c5 == first) << "a cell that left serves a row that came in";
    EXPECT_EQ(c5->frame(), (Rect{0, 250, 320, 50}));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(4, 0))->textLabel()->text(), "row 0.4");
    EXPECT_EQ(rows->displayed.size(), 6u);

    // reloadData asks again and shows the new rows in the cells it had.
    rows->heights = {{30, 30}};
    table->reloadData();
    EXPECT_EQ(table->contentSize().height, 60);
    EXPECT_EQ(rows->created, 4);
    // The table was scrolled to 100, beyond the new content's 60 points. From the top both
    // remaining rows are in view.
    table->setContentOffset({0, 0});
    EXPECT_EQ(visible(), range(0, 0, 1));
    EXPECT_EQ(table->visibleCells().size(), 2u);
    // Four cells exist but two rows need one. Counting the subviews shows that the spare cells
    // were taken out of the table and not just left somewhere out of sight.
    size_t cellsInTable = 0;
    for (const auto& v : table->subviews())
        cellsInTable += std::dynamic_pointer_cast<ui::TableViewCell>(v) != nullptr;
    EXPECT_EQ(cellsInTable, 2u) << "cells out of view leave the table";
}

TEST_F(TableViewTest, PlacesTableHeaderSectionsAndTableFooterInOrder) {
    rows->heights = {{40, 40}, {60}};
    rows->headerHeight = 25;
    rows->footerHeight = 5;
    // The widths 100 and 10 differ from the table's on purpose: only the heights of these two
    // views count, and their width becomes 320.
    table->setTableHeaderView(ui::View::create(Rect{0, 0, 100, 30}));
    table->setTableFooterView(ui::View::create(Rect{0, 0, 10, 40}));
    table->reloadData();

    EXPECT_EQ(table->tableHeaderView()->frame(), (Rect{0, 0, 320, 30})) << "as wide as the table";
    // Everything stacks from the top. The table header ends at 30, the section header at 55, the
    // rows at 95 and 135, the section footer at 140. Section 1 then has its header to 165, its row
    // to 225 and its footer to 230, and the table footer ends at 270.
    EXPECT_EQ(table->rectForHeaderInSection(0), (Rect{0, 30, 320, 25}));
    EXPECT_EQ(table->headerViewForSection(0)->frame(), (Rect{0, 30, 320, 25}));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), (Rect{0, 95, 320, 40}));
    EXPECT_EQ(table->rectForFooterInSection(0), (Rect{0, 135, 320, 5}));
    EXPECT_EQ(table->headerViewForSection(1)->frame(), (Rect{0, 140, 320, 25}));
    EXPECT_EQ(table->headerViewForSection(1)->tag(), 101);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)), (Rect{0, 165, 320, 60}));
    EXPECT_EQ(table->tableFooterView()->frame(), (Rect{0, 230, 320, 40}));
    EXPECT_EQ(table->contentSize().height, 270);

    struct Probe {
        double y;
        std::optional<IndexPath> row;
    };
    // Only rows answer to a point. Here 10 lies in the table header, 30 in a section header, 137
    // in a section footer and 240 in the table footer. 134.5 is still inside row 1, which ends at
    // 135, and 165 is the very first line of the row in section 1.
    const Probe probes[] = {{10, std::nullopt},
                            {30, std::nullopt},
                            {55, IndexPath::forRow(0, 0)},
                            {134.5, IndexPath::forRow(1, 0)},
                            {137, std::nullopt},
                            {165, IndexPath::forRow(0, 1)},
                            {240, std::nullopt}};
    for (const auto& p : probes) EXPECT_EQ(table->indexPathForRowAtPoint({10, p.y}), p.row) << p.y;

    // A new footer view moves into place without a reload.
    table->setTableFooterView(ui::View::create(Rect{0, 0, 320, 0}));
    EXPECT_EQ(table->tableFooterView()->frame(), (Rect{0, 230, 320, 0}));
    EXPECT_EQ(table->contentSize().height, 230);
}

// Compares the table's lookups with a plain walk over all rows. Rows without height share their
// top edge with the next row, which is where a search by position most easily picks the wrong one.
TEST_F(TableViewTest, RowsOfMixedHeightsAreFoundWhereverTheTableScrolls) {
    // Empty rows, a negative height (taken as none) and fractions, in two sections with headers.
    rows->heights = {{30, 0, 12.5, -8, 40, 0, 0, 7.5, 60}, {25, 0, 90, 33}};
    rows->headerHeight = 10;
    table->reloadData();

    // Each row's place, added up here one row after the other.
    std::vector<std::pair<IndexPath, Rect>> places;
    double y = 0;
    for (int s = 0; s < 2; ++s) {
        y += rows->headerHeight;
        const auto& heights = rows->heights[static_cast<size_t>(s)];
        for (int r = 0; r < static_cast<int>(heights.size()); ++r) {
            // The row of -8 counts as 0, so it and the row after it both start at 52.5. A negative
            // step would make the places run backwards and overlap.
            const double h = std::max(0.0, heights[static_cast<size_t>(r)]);
            places.push_back({IndexPath::forRow(r, s), Rect{0, y, 320, h}});
            y += h;
        }
    }
    EXPECT_EQ(table->contentSize().height, y);
    for (const auto& [path, place] : places)
        EXPECT_EQ(table->rectForRowAtIndexPath(path), place) << path.section << "." << path.row;

    // Starts above the content and runs on to its end at 318. Steps of 2.5 are exact in a double
    // and land right on row edges such as 52.5 and 92.5.
    for (double offset = -20; offset <= y; offset += 2.5) {
        table->setContentOffset({0, offset});
        std::vector<IndexPath> shown;
        // The origin of the bounds moves with the scroll offset, so this is the visible part in
        // content coordinates. Rows of no height are in or out as Rect::intersects decides, and
        // the table must agree.
        for (const auto& [path, place] : places)
            if (place.intersects(table->bounds())) shown.push_back(path);
        EXPECT_EQ(visible(), shown) << "offset " << offset;
    }
    for (double py = -1; py <= y + 1; py += 0.5) {
        std::optional<IndexPath> under;
        for (const auto& [path, place] : places)
            if (place.contains({10, py})) under = path;
        EXPECT_EQ(table->indexPathForRowAtPoint({10, py}), under) << "y " << py;
    }
}

TEST_F(TableViewTest, StylesGiveTheirDefaultSectionSpacing) {
    auto grouped = ui::TableView::create(Rect{0, 0, 320, 300}, ui::TableViewStyle::Grouped);
    auto source = std::make_shared<Rows>();
    source->heights = {{44}, {44}};
    grouped->setDataSource(source);
    grouped->setDelegate(source);
    grouped->reloadData();
    // Grouped adds 10 above and 10 below each section: header 10, row 44, footer 10 and the next
    // header 10 put the second row at 74.
    EXPECT_EQ(grouped->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).y(), 10 + 44 + 10 + 10);
    rows->heights = {{44}, {44}};
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).y(), 44) << "plain: no spacing";
}

TEST_F(TableViewTest, ATapSelectsTheRowUnderTheFinger) {
    rows->heights = {std::vector<double>(10, 50)};
    table->setContentOffset({0, 0});
    window->layoutIfNeeded();
    table->setContentOffset({0, 75});
    ui::EventInjector input(window);

    // Window y 20 + 30 is content y 105: row 2.
    ASSERT_TRUE(input.tap({160, 50}));
    // The highlight is already taken back when the selection is reported, so a delegate may rely
    // on that order.
    EXPECT_EQ(rows->log, (std::vector<std::string>{"highlight", "unhighlight", "select 0.2"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->isSelected());

    // A tap on a label in the cell reaches the row too; the earlier row is no longer selected.
    rows->log.clear();
    rows->deselectOnSelect = true;
    ASSERT_TRUE(input.tapText("row 0.4"));
    EXPECT_EQ(rows->log.back(), "select 0.4");
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->isSelected());
    // Row 4 was selected and then deselected by the delegate inside the callback. Row 2 lost its
    // selection because the table selects one row at a time here.
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(4, 0))->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

    // A button in a row takes its own tap; a table without selection selects nothing.
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
    auto button = ui::Button::buttonWithType();
    button->setFrame({0, 0, 80, 50});
    int pressed = 0;
    button->addTarget([&](ui::Control&) { ++pressed; }, ui::ControlEventTouchUpInside);
    cell->contentView()->addSubview(button);
    rows->log.clear();
    ASSERT_TRUE(input.tapView(button));
    EXPECT_EQ(pressed, 1);
    // The empty log shows that the touch on the button did not even highlight the row beneath it.
    EXPECT_TRUE(rows->log.empty());
    table->setAllowsSelection(false);
    ASSERT_TRUE(input.tap({260, 50}));
    // With selection off there is no highlight either, not merely no selection.
    EXPECT_TRUE(rows->log.empty());

    // A recogniser that cancels touches takes the tap from the rows.
    table->setAllowsSelection(true);
    int taps = 0;
    table->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++taps; }));
    ASSERT_TRUE(input.tap({260, 50}));
    EXPECT_EQ(taps, 1);
    // The row lights up when the touch begins and goes dark when the recogniser takes the touch
    // over, but it is never selected.
    EXPECT_EQ(rows->log, (std::vector<std::string>{"highlight", "unhighlight"}));
}

TEST_F(TableViewTest, SeparatorsFollowTheStyleAndSwipeDeleteReachesTheDataSource) {
    rows->heights = {{50, 50}};
    table->reloadData();
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    EXPECT_FALSE(cell->separatorView()->isHidden());
    // The line is inset 15 from the left and runs to the right edge (15 + 305 = 320). It fills the
    // last half point of the 50-point row.
    EXPECT_EQ(cell->separatorView()->frame(), (Rect{15, 49.5, 305, 0.5}));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The style reaches cells already on screen without a reload; the check after the reload
    // covers cells handed out later.
    EXPECT_TRUE(cell->separatorView()->isHidden());
    table->reloadData();
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->separatorView()->isHidden());

    table->deleteRowBySwipe(IndexPath::forRow(1, 0));
    table->deleteRowBySwipe(IndexPath::forRow(2, 0));  // no such row
    // The model has rows 0 and 1 only, so the swipe on row 2 must end before the data source is
    // asked.
    EXPECT_EQ(rows->log, (std::vector<std::string>{"delete 1"}));
}

TEST_F(TableViewTest, DeletedRowsLeaveOnTheClockWhileTheRowsBelowMoveUp) {
    rows->heights = {std::vector<double>(6, 50)};
    window->layoutIfNeeded();  // rows 0 to 3 show in the 200-point table
    auto cellAt = [&](int row) { return table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)); };
    // The cells are held here so that they can be recognised by identity after the table has moved
    // them to other rows or let them go.
    auto deleted = cellAt(1), below = cellAt(2), last = cellAt(3);
    const double half = ui::TableView::kRowAnimationDuration / 2;

    // The data source shrinks first, then the table is told which row went. The table checks the
    // new counts against the deletion: 6 - 1 = 5 agrees, so it animates.
    rows->heights = {std::vector<double>(5, 50)};
    table->deleteRowsAtIndexPaths({IndexPath::forRow(1, 0)}, ui::TableViewRowAnimation::Left);
    EXPECT_EQ(table->contentSize().height, 250);
    EXPECT_EQ(cellAt(1), below) << "the row below takes the deleted row's place";
    // The frame is final at once, with its centre at 75. On screen the cell still stands at its
    // old centre, 125, and moves up over the animation.
    EXPECT_EQ(below->frame(), (Rect{0, 50, 320, 50}));
    EXPECT_EQ(cellAt(2), last);
    ASSERT_TRUE(cellAt(3)) << "a row comes into view at the bottom";
    EXPECT_EQ(cellAt(3)->textLabel()->text(), "row 0.3");
    // On screen everything starts where it was.
    EXPECT_EQ(below->presentation().center.y, 125);
    // This row used to be row 4, at 200 to 250 and just out of view. It starts from that place,
    // centre 225, and ends at 175.
    EXPECT_EQ(cellAt(3)->presentation().center.y, 225);
    EXPECT_EQ(deleted->presentation().center.x, 160);
    EXPECT_EQ(deleted->superview(), table) << "the deleted row is still on its way out";

    advance(half);
    EXPECT_GT(below->presentation().center.y, 75);
    EXPECT_LT(below->presentation().center.y, 125);
    // Leaving to the left shifts the centre by one table width, from 160 towards -160. Halfway
    // through it lies strictly between the two.
    EXPECT_LT(deleted->presentation().center.x, 160);
    EXPECT_GT(deleted->presentation().center.x, -160);

    advance(half);
    // The clock alone ends the movement; the work due after it, such as removing the cell, needs
    // the loop to run as well.
    loop().drain();
    EXPECT_EQ(below->presentation().center.y, 75);
    EXPECT_EQ(deleted->superview(), nullptr) << "gone once out of sight";
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Row"), deleted) << "and ready for another row";

    // A fade leaves the row in place; counts that do not match the deletion load the table again.
    auto faded = cellAt(0);
    rows->heights = {std::vector<double>(4, 50)};
    table->deleteRowsAtIndexPaths({IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::Fade);
    advance(half);
    EXPECT_EQ(faded->presentation().center.x, 160);
    EXPECT_GT(faded->presentation().alpha, 0);
    EXPECT_LT(faded->presentation().alpha, 1);
    advance(half);
    loop().drain();
    // Four rows less the one named would be three, but the data source says one. The table then
    // drops the animation and loads what the source has now.
    rows->heights = {std::vector<double>(1, 50)};
    table->deleteRowsAtIndexPaths({IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::Left);
    EXPECT_EQ(visible(), range(0, 0, 0));
    EXPECT_EQ(table->contentSize().height, 50);
}

TEST_F(TableViewTest, RowsAddedAtTheEndAreMeasuredAloneAndEnterOnTheClock) {
    rows->heights = {std::vector<double>(3, 50)};
    window->layoutIfNeeded();  // rows 0 to 2 show in the 200-point table, with room for one more
    auto cellAt = [&](int row) { return table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)); };
    auto first = cellAt(0);
    const double half = ui::TableView::kRowAnimationDuration / 2;

    // The old rows' heights change in the data source, but only the new rows are asked for theirs.
    rows->heights = {{60, 60, 60, 50, 50}};
    table->insertRowsAtIndexPaths({IndexPath::forRow(3, 0), IndexPath::forRow(4, 0)},
                                  ui::TableViewRowAnimation::Fade);
    // The old rows keep their measured 50 each: 3 x 50 + 2 x 50 = 250. Asking for every height
    // again would give 3 x 60 + 2 x 50 = 280.
    EXPECT_EQ(table->contentSize().height, 250);
    EXPECT_EQ(cellAt(0), first) << "the rows above keep their cells";
    EXPECT_EQ(first->frame(), (Rect{0, 0, 320, 50}));
    auto entering = cellAt(3);
    ASSERT_TRUE(entering);
    EXPECT_EQ(entering->textLabel()->text(), "row 0.3");
    EXPECT_EQ(entering->frame(), (Rect{0, 150, 320, 50}));
    // Row 4 starts at 200, exactly where the visible part ends, and touching that edge does not
    // count as showing.
    EXPECT_FALSE(cellAt(4)) << "below the screen";
    EXPECT_EQ(entering->presentation().alpha, 0);
    advance(half);
    EXPECT_GT(entering->presentation().alpha, 0);
    EXPECT_LT(entering->presentation().alpha, 1);
    advance(half);
    EXPECT_EQ(entering->presentation().alpha, 1);

    // A row added among the old ones loads the table again, every height asked anew.
    rows->heights = {{60, 60, 60, 50, 50, 70}};
    table->insertRowsAtIndexPaths({IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::None);
    EXPECT_EQ(table->contentSize().height, 350);
    EXPECT_EQ(cellAt(0)->frame(), (Rect{0, 0, 320, 60}));
}

TEST_F(TableViewTest, EditingShowsDeleteControlsThatDeleteAndTakesNoSelection) {
    rows->heights = {std::vector<double>(3, 50)};
    window->layoutIfNeeded();
    ui::EventInjector input(window);
    table->setEditing(true, true);
    EXPECT_TRUE(table->isEditing());
    for (int row = 0; row < 3; ++row) {
        auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell->deleteControl()) << row;
        EXPECT_EQ(cell->contentView()->frame(), (Rect{38, 0, 320 - 38, 50})) << "the content moves aside";
    }
    // Window y 95 is content y 75, the middle of row 1. The same tap selects that row again at the
    // end of the test, once editing is off.
    ASSERT_TRUE(input.tap({160, 20 + 75}));
    EXPECT_TRUE(rows->log.empty()) << "no row is selected while editing";
    ASSERT_TRUE(input.tapView(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->deleteControl()));
    // The delete control ends in the same data source call as the swipe. The model keeps its rows,
    // so row 1 is still there to look up afterwards.
    EXPECT_EQ(rows->log, (std::vector<std::string>{"delete 1"}));

    rows->heights = {std::vector<double>(6, 50)};
    table->reloadData();
    // With three rows there was no row 3 when editing began, so its cell gets the control from the
    // table's state and not from the setEditing call.
    auto later = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->deleteControl()) << "rows shown later edit too";
    table->setEditing(false);
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    EXPECT_FALSE(cell->deleteControl());
    EXPECT_EQ(cell->contentView()->frame(), (Rect{0, 0, 320, 50}));
    rows->log.clear();
    ASSERT_TRUE(input.tap({160, 20 + 75}));
    EXPECT_EQ(rows->log.back(), "select 0.1");
}

TEST_F(TableViewTest, CellLaysOutItsPartsByStyle) {
    // Fixed text metrics keep the label frames independent of the fonts on the machine, so they
    // are installed before the cell is laid out.
    ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, "c");
    cell->setFrame({0, 0, 320, 60});
    cell->imageView()->setImage(ui::Image::imageWithColor(ui::Color::redColor(), {30, 20}));
    cell->textLabel()->setText("Title");
    cell->detailTextLabel()->setText("detail");
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->layoutSubviews();
    EXPECT_EQ(cell->contentView()->frame(), (Rect{0, 0, 287, 60})) << "the accessory takes the right end";
    // The image starts 15 from the left and is centred in the height: (60 - 20) / 2 = 20. The text
    // follows after another 15, at 15 + 30 + 15 = 60.
    EXPECT_EQ(cell->imageView()->frame(), (Rect{15, 20, 30, 20}));
    EXPECT_EQ(cell->textLabel()->frame().x(), 60);
    EXPECT_EQ(cell->detailTextLabel()->frame().y(), cell->textLabel()->frame().maxY());
    EXPECT_EQ(ui::TableViewCell::create()->detailTextLabel(), nullptr) << "the default style has no detail";

    // Highlight shows the selection behind the content unless the style is none.
    cell->setHighlighted(true);
    ASSERT_TRUE(cell->selectedBackgroundView());
    EXPECT_EQ(cell->selectedBackgroundView()->superview(), cell);
    cell->setHighlighted(false);
    // The background view outlives the highlight and is only detached, so its superview tells
    // whether the selection shows. That is also why it can still be asked after the style becomes
    // None.
    EXPECT_EQ(cell->selectedBackgroundView()->superview(), nullptr);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setSelected(true);
    EXPECT_EQ(cell->selectedBackgroundView()->superview(), nullptr);
}

}  // namespace
