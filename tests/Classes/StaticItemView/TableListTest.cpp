/*
 * Checks list rows at two levels: the frames that the row parsers work out, and the rows that the
 * list views then show. The layout tests call TabCellJson or TabCellJson3 directly on a parsed
 * record, while the others build a whole view and read its table. Expected sizes depend on the
 * fixed text measurer and on the picture files that a test writes first. The last test adds a
 * window and taps, and follows rows from their JSON entries through cell reuse to the opened page.
 */
#include <algorithm>

#include "Classes/Config/TabCellJson.h"
#include "Classes/Config/TabCellJson3.h"
#include "Classes/Config/TableListInfoJson.h"
#include "Classes/StaticItemView/TableListView2.h"
#include "Classes/StaticItemView/TableListView3.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"

namespace {

class TableListTest : public ComponentTest {
protected:
    // Both arguments are JSON fragments without their outer brackets; an empty rows string gives
    // an empty item list.
    std::shared_ptr<TableListInfo> record(const std::string& style, const std::string& rows) {
        return TableListInfoJson().parserJson(json("{" + style + R"(, "item": [)" + rows + "]}"));
    }
    static ui::Rect rowRect(const TableListView& list, int row) {
        return list.myTableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    }
    // The cell is used without a null check, so the row has to be one the table has a cell for.
    static std::shared_ptr<ui::View> content(const TableListView& list, int row) {
        return list.myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0))->contentView();
    }
};

TEST_F(TableListTest, RowLayoutBesideThePictures) {
    picture("left.png", 40, 40);
    picture("tall.png", 100, 120);
    picture("small.png", 30, 20);
    const std::string style =
        R"("style_rowHeight": "60", "style_leftPicWidth": "40", "style_leftPicHeight": "40",
           "style_text1Size": "15", "style_text2Size": "25")";
    // Expected: left x y w h, right x y w h, text1 x y w h, text2 x y w, row height.
    struct Case {
        std::string row;
        std::vector<float> want;
    };
    auto frames = [](const TabCellInfo& r) {
        return std::vector<float>{r.leftX,  r.leftY,  r.leftW,  r.leftH,   r.rightX, r.rightY,
                                  r.rightW, r.rightH, r.text1X, r.text1Y,  r.text1W, r.text1H,
                                  r.text2X, r.text2Y, r.text2W, r.rowHight};
    };
    // Fixed measurer: a line is ceil(1.2 x size) high, an ASCII character half the size wide.
    const std::string twoLines = "aaaaaaaaaaaaaaaa aaaaaaaaaaaaaaaa aaaa";
    // Gaps are 10 points. First row: text starts at 10 + 40 + 10 = 60 and is 320 - 60 - 10 = 250
    // wide; its line of 18 is centred at (60 - 18) / 2 = 21, and the absent second text sits at 21
    // + 18 + 10 = 49. Second row: the 100 x 120 picture shrinks to the row height as 50 x 60,
    // leaving 260 - 60 - 10 = 190 for text. Third row: the small picture keeps its size and is
    // centred at (60 - 20) / 2 = 20.
    std::vector<Case> cases = {
        {R"({"data_leftPic": "left.png", "data_text1": "Tea"})",
         {10, 10, 40, 40, 0, 0, 0, 0, 60, 21, 250, 18, 60, 49, 250, 60}},
        {R"({"data_leftPic": "left.png", "data_rightPic": "tall.png", "data_text1": "Tea"})",
         {10, 10, 40, 40, 260, 0, 50, 60, 60, 21, 190, 18, 60, 49, 190, 60}},
        // The left frame is kept without its picture.
        {R"({"data_rightPic": "small.png"})",
         {10, 10, 40, 40, 280, 20, 30, 20, 60, 30, 210, 0, 60, 40, 210, 60}},
    };
    for (const auto& c : cases) {
        auto info = record(style, c.row);
        auto rows = TabCellJson().parserTableListInfo(*info, *info->itemArray, {0, 0, 320, 400});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(frames(*rows[0]), c.want) << c.row;
    }

    // Texts taller than the row: it grows to h1 + h2 + 20 and the pair is centred in it; a
    // second text the row treats as hidden (text2Size 0) centres the first alone.
    auto tall = record(R"("style_rowHeight": "60", "style_text1Size": "16", "style_text2Size": "25")",
                       R"({"data_text1": ")" + twoLines + R"(", "data_text2": "ab"})");
    // Two lines of size 16 are 2 x 20 = 40 high and one of size 25 is 30, so the row is 40 + 30 +
    // 20 = 90. With a gap of 10 between them the pair takes 80, which leaves 5 above it.
    auto grown = TabCellJson().parserTableListInfo(*tall, *tall->itemArray, {0, 0, 320, 400});
    EXPECT_EQ(grown[0]->text1H, 40);
    EXPECT_EQ(grown[0]->text2H, 30);
    EXPECT_EQ(grown[0]->rowHight, 90);
    EXPECT_EQ(grown[0]->text1Y, 5);
    EXPECT_EQ(grown[0]->text2Y, 55);
    tall->text2Size = 0;
    auto alone = TabCellJson().parserTableListInfo(*tall, *tall->itemArray, {0, 0, 320, 400});
    EXPECT_EQ(alone[0]->text1Y, (alone[0]->rowHight - 40) / 2);
}

TEST_F(TableListTest, CardLayoutPutsThePictureOnTop) {
    picture("wide.png", 640, 320);
    auto info = record(
        R"("style_rowHeight": "60", "style_text1Size": "15", "style_text2Size": "13")",
        R"({"data_leftPic": "wide.png", "data_text1": "Tea", "data_text2": "Cup", "nPageId": " 1102\t"},
                          {"data_text1": "Tea", "data_text2": "Cup"})");
    // The 640 x 320 picture fills the width of 320 and is then 160 high. The texts follow at 160 +
    // 10 = 170 and 170 + 18 + 10 = 198; the second line of 16 and 10 more below it end the row at
    // 224.
    auto rows = TabCellJson3().parserTableListInfo(*info, *info->itemArray, {0, 0, 320, 400});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((std::vector<float>{rows[0]->leftX, rows[0]->leftW, rows[0]->leftH}),
              (std::vector<float>{0, 320, 160}));
    EXPECT_EQ(rows[0]->rowHight, 224);
    EXPECT_EQ(rows[0]->text1Y, 170);
    EXPECT_EQ(rows[0]->text2Y, 198);
    // The blank and the tab round the page number are trimmed.
    EXPECT_EQ(rows[0]->nPageid, "1102");
    // Without a picture the texts need 10 + 18 + 10 + 16 + 10 = 64 points, so a style height of 80
    // is the larger and wins. The texts still start 10 from the top and are not centred in the
    // spare space.
    info->rowHeight = 80;
    auto plain = TabCellJson3().parserTableListInfo(*info, *info->itemArray, {0, 0, 320, 400});
    EXPECT_EQ(plain[1]->rowHight, 80);
    EXPECT_EQ(plain[1]->text1Y, 10);
}

TEST_F(TableListTest, VariantsSizeRowsAndPlaceTexts) {
    const std::string style = R"("style_rowHeight": "60", "style_rowLineHeight": "2", "style_text1Size": "15",
                                 "style_text2Size": "12", "style_showText2": "1")";
    const std::string longText =
        R"("data_text1": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa aaaaaaaaaaaaaaaaaaaaaaaaaaaa aaaaaaaaaaaa")";
    auto classic = TableListView::create({0, 0, 320, 300},
                                         record(style, "{" + longText + R"(, "data_text2": "x"}, {})"));
    auto bubbles = TableListView2::create({0, 0, 320, 300}, record(style, "{" + longText + "}, {}"));
    auto cards = TableListView3::create({0, 0, 320, 300}, record(style, "{" + longText + "}, {}"));
    // The classic rows keep one height however long their texts; the others grow.
    EXPECT_EQ(rowRect(*classic, 0).height(), 62);
    EXPECT_EQ(rowRect(*classic, 1).height(), 62);
    EXPECT_GT(rowRect(*bubbles, 0).height(), 62);
    EXPECT_GT(rowRect(*cards, 0).height(), rowRect(*cards, 1).height());
    EXPECT_EQ(rowRect(*classic, 1).y(), 62);

    auto cell = content(*classic, 0);
    auto text1 = std::static_pointer_cast<ui::Label>(cell->viewWithTag(TableListView::Text1));
    auto text2 = std::static_pointer_cast<ui::Label>(cell->viewWithTag(TableListView::Text2));
    // Two texts stand at one third and two thirds of the 60 points, without the line's 2; a single
    // text, further down, stands at half.
    EXPECT_EQ(text1->center().y, 20);
    EXPECT_EQ(text2->center().y, 40);
    EXPECT_EQ(text1->numberOfLines(), 1);
    EXPECT_FALSE(text2->isHidden());
    auto single = TableListView::create({0, 0, 320, 300},
                                        record(R"("style_rowHeight": "60", "style_showText2": "0")", "{}"));
    auto singleCell = content(*single, 0);
    EXPECT_EQ(singleCell->viewWithTag(TableListView::Text1)->center().y, 30);
    EXPECT_TRUE(singleCell->viewWithTag(TableListView::Text2)->isHidden());
    // The bubble variant never shows the right picture.
    EXPECT_TRUE(content(*bubbles, 0)->viewWithTag(TableListView::RightPicture)->isHidden());
    EXPECT_EQ(
        TableListView::create({0, 0, 320, 300}, record(style, ""))->myTableView()->numberOfRowsInSection(0),
        0);
}

TEST_F(TableListTest, ScrolledRowsReuseCellsAndATapOpensTheRowsPage) {
    std::string rows = R"({"nPageId": "1102", "nPageType": "0", "nFlag": "0", "data_text1": "row 0"},
                          {"nPageid": "1103", "data_text1": "row 1"})";
    for (int i = 2; i < 20; ++i)
        rows += R"(, {"nPageId": ")" + std::to_string(1100 + i) + R"(", "data_text1": "row )" +
                std::to_string(i) + R"("})";
    // No line height is given, so rows are 60 apart and a list 100 high shows row 0 and part of
    // row 1.
    auto view = TableListView::create({0, 100, 320, 100}, record(R"("style_rowHeight": "60")", rows));
    auto window = ui::Window::create();
    window->addSubview(view);
    ui::EventInjector input(window);
    auto table = view->myTableView();
    auto firstCells = table->visibleCells();
    ASSERT_EQ(firstCells.size(), 2u);

    // Taps are in window points and the list starts at 100: 105 is 5 points into row 0, and 165 is
    // 65 points down, 5 into row 1.
    ASSERT_TRUE(input.tap({5, 105}));
    ASSERT_TRUE(input.tap({5, 165}));
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0].pageId, "1102");
    EXPECT_EQ(opened_[0].pageType, "0");
    EXPECT_EQ(opened_[1].pageId, "(null)");  // rows read "nPageId" only
    // A tapped row shows no highlight, and the rows have no separator lines of the table's own.
    auto tapped = table->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0));
    EXPECT_EQ(tapped->selectedBackgroundView(), nullptr);
    EXPECT_TRUE(tapped->separatorView()->isHidden());
    EXPECT_EQ(tapped->backgroundColor(), ui::Color::clear());

    // Rows 10 and 11 come in, in the cells that rows 0 and 1 left, filled for their rows.
    table->setContentOffset({0, 600});
    ASSERT_EQ(table->indexPathsForVisibleRows(),
              (std::vector<ui::IndexPath>{ui::IndexPath::forRow(10, 0), ui::IndexPath::forRow(11, 0)}));
    for (int row : {10, 11}) {
        auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        EXPECT_NE(std::find(firstCells.begin(), firstCells.end(), cell), firstCells.end()) << row;
        EXPECT_EQ(cell->reuseIdentifier(), "ExampleCell");
        EXPECT_EQ(std::static_pointer_cast<ui::Label>(content(*view, row)->viewWithTag(TableListView::Text1))
                      ->text(),
                  "row " + std::to_string(row));
    }
    // The point of the first tap now lies over row 10, whose page is 1100 + 10. A reused cell that
    // kept its old link would open 1102 again.
    ASSERT_TRUE(input.tap({5, 105}));
    ASSERT_EQ(opened_.size(), 3u);
    EXPECT_EQ(opened_[2].pageId, "1110");
}

}  // namespace
