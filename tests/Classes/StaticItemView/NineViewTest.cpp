/*
 * Checks the picture grids: how the column count and spacings become cell frames, which taps open
 * a page, and what happens when a later row takes over a used cell. Each test builds a JSON
 * record, parses it with NineViewInfoJson and gives it to a grid, then reads rows and cells back
 * from the grid's table. Inside a row the item containers carry tags from 1 up, and the button and
 * caption are found by tag within their container. Tests that need a picture write its file before
 * they make the grid, and opened pages are collected in opened_.
 */
#include <algorithm>

#include "Classes/Config/NineViewInfoJson.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/StaticItemView/NineView2.h"
#include "Classes/StaticItemView/NineView3.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"

namespace {

class NineViewTest : public ComponentTest {
protected:
    // Entries from the index withoutPicture on name a picture file that does not exist.
    std::shared_ptr<NineViewInfo> record(const std::string& columns, int entries,
                                         const std::string& extra = "", int withoutPicture = -1) {
        std::string items;
        // Both spellings of the page key go into each entry, nPageId counting up from 1100 and
        // nPageid fixed at 9, so a test can tell which of them was read.
        for (int i = 0; i < entries; ++i)
            items += std::string(i ? "," : "") + R"({"data_pic": ")" +
                     (withoutPicture >= 0 && i >= withoutPicture ? "none.png" : "p.png") +
                     R"(", "data_text": "t)" + std::to_string(i) + R"(", "nPageId": ")" +
                     std::to_string(1100 + i) + R"(", "nPageid": "9", "nPageType": "0"})";
        return NineViewInfoJson().parserJson(json(R"({"style_columnNum": ")" + columns +
                                                  R"(", "style_margin": "10", "style_columnSpace": "10",
                                                  "style_rowSpace": "0", "style_text1Size": "14")" +
                                                  extra + R"(, "item": [)" + items + "]}"));
    }
    static std::shared_ptr<ui::TableViewCell> cell(const NineView& grid, int row) {
        return grid.nineTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    }
};

TEST_F(NineViewTest, GridGeometry) {
    picture("p.png", 60, 60);
    // Three columns share 320 - 2 x 10 - 2 x 10 = 280 points, which gives 93 whole points each.
    // The caption adds its text size of 14 and 5 more, and 7 entries need 3 rows.
    auto grid = NineView::create({0, 0, 320, 400}, record("3", 7));
    EXPECT_EQ(grid->itemWidth(), 93);
    EXPECT_EQ(grid->itemHeight(), 93 + 14 + 5);
    EXPECT_EQ(grid->rowHeight(), 112);
    EXPECT_EQ(grid->rowNumber(), 3);
    auto first = cell(*grid, 0);
    // Each column starts 93 + 10 = 103 points after the one before it.
    std::vector<double> xs;
    for (int i = 1; i <= 3; ++i) xs.push_back(first->viewWithTag(i)->frame().x());
    EXPECT_EQ(xs, (std::vector<double>{10, 113, 216}));
    // (rowHeight - itemWidth) / 2 below the row top; the caption reaches past the row.
    EXPECT_EQ(first->viewWithTag(1)->frame().y(), 9);
    EXPECT_EQ(first->viewWithTag(1)->viewWithTag(101)->frame(), ui::Rect(0, 93, 93, 19));
    // Entry 6 is alone in row 2; the two containers after it stay in the cell but are hidden.
    auto last = cell(*grid, 2);
    EXPECT_FALSE(last->viewWithTag(1)->isHidden());
    EXPECT_TRUE(last->viewWithTag(2)->isHidden());
    EXPECT_TRUE(last->viewWithTag(3)->isHidden());

    // This grid lays the caption over the foot of the picture, from 93 - 16 = 77, so an item is no
    // taller than it is wide.
    auto overlaid = NineView3::create({0, 0, 320, 400}, record("3", 2));
    EXPECT_EQ(overlaid->itemHeight(), 93);
    EXPECT_EQ(cell(*overlaid, 0)->viewWithTag(1)->viewWithTag(101)->frame(), ui::Rect(0, 77, 93, 16));
    EXPECT_EQ(NineView::create({0, 0, 320, 400}, record("3", 0))->rowNumber(), 0);
}

TEST_F(NineViewTest, FewerThanOneColumnShowsNoCells) {
    // Fewer than one column cannot hold an entry, so an empty, zero or negative count gives no
    // rows although there are 5 entries.
    for (const char* columns : {"0", "-2", ""}) {
        auto grid = NineView::create({0, 0, 320, 400}, record(columns, 5));
        EXPECT_EQ(grid->rowNumber(), 0) << columns;
        EXPECT_EQ(grid->nineTableView()->numberOfRowsInSection(0), 0) << columns;
    }
}

TEST_F(NineViewTest, CellsCarryLinksAndColours) {
    picture("p.png", 60, 60);
    auto grid = NineView2::create({0, 0, 320, 400}, record("2", 2));
    auto first = cell(*grid, 0);
    auto button = std::static_pointer_cast<CustomButton>(first->viewWithTag(1)->viewWithTag(800));
    EXPECT_EQ(button->nexttext(), "1100");  // nPageId wins over nPageid
    EXPECT_TRUE(button->image());           // at its own size in the second grid
    EXPECT_EQ(first->viewWithTag(1)->backgroundColor(), ui::Color::blackColor());
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].pageId, "1100");
    EXPECT_EQ(opened_[0].pageType, "0");

    // Without its picture a cell shows its caption and takes no taps.
    std::filesystem::remove(dir_.path() / "p.png");
    auto bare = NineView::create({0, 0, 320, 400}, record("2", 1));
    auto container = cell(*bare, 0)->viewWithTag(1);
    auto inert = std::static_pointer_cast<CustomButton>(container->viewWithTag(100));
    EXPECT_FALSE(inert->hasActions(ui::ControlEventTouchUpInside));
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(container->viewWithTag(101))->text(), "t0");
}

TEST_F(NineViewTest, OnlyThePicturesActAndReusedRowsAreFilledAgain) {
    picture("p.png", 60, 60);
    // Rows of 112 points in a grid 120 high: rows 0 and 1 show; entry 6 has no picture file.
    auto grid = NineView::create({0, 0, 320, 120}, record("3", 7, "", 6));
    auto window = ui::Window::create();
    window->addSubview(grid);
    ui::EventInjector input(window);
    auto table = grid->nineTableView();
    // Kept so that the cell that comes back after the scroll can be compared with these by
    // identity.
    auto firstCells = table->visibleCells();
    ASSERT_EQ(firstCells.size(), 2u);

    ASSERT_TRUE(input.tapView(cell(*grid, 0)->viewWithTag(2)->viewWithTag(100)));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].pageId, "1101");
    ASSERT_TRUE(input.tapText("t0"));  // a caption, and so its row, opens nothing
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(cell(*grid, 0)->selectedBackgroundView(), nullptr);

    // Row 2 comes in a cell that showed a full row with pictures and links.
    table->setContentOffset({0, 224});
    // The offset of 224 is 2 x 112, which puts row 2 at the top of the table.
    auto last = cell(*grid, 2);
    ASSERT_TRUE(last);
    EXPECT_NE(std::find(firstCells.begin(), firstCells.end(), last), firstCells.end());
    EXPECT_FALSE(last->viewWithTag(1)->isHidden());
    EXPECT_TRUE(last->viewWithTag(2)->isHidden());
    EXPECT_TRUE(last->viewWithTag(3)->isHidden());
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(last->viewWithTag(1)->viewWithTag(101))->text(), "t6");
    auto button = std::static_pointer_cast<CustomButton>(last->viewWithTag(1)->viewWithTag(100));
    // The reused button has to lose both its earlier picture and its earlier link; a link left
    // over would add a second entry to opened_.
    EXPECT_FALSE(button->backgroundImage());
    ASSERT_TRUE(input.tapView(button));
    EXPECT_EQ(opened_.size(), 1u);
}

}  // namespace
