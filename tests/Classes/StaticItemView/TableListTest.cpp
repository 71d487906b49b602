#include "Classes/Config/TabCellJson.h"
#include "Classes/Config/TabCellJson3.h"
#include "Classes/Config/TableListInfoJson.h"
#include "Classes/StaticItemView/TableListView2.h"
#include "Classes/StaticItemView/TableListView3.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"

namespace {

class TableListTest : public ComponentTest {
protected:
    std::shared_ptr<TableListInfo> record(const std::string& style, const std::string& rows) {
        return TableListInfoJson().parserJson(json("{" + style + R"(, "item": [)" + rows + "]}"));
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
    auto rows = TabCellJson3().parserTableListInfo(*info, *info->itemArray, {0, 0, 320, 400});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((std::vector<float>{rows[0]->leftX, rows[0]->leftW, rows[0]->leftH}),
              (std::vector<float>{0, 320, 160}));
    EXPECT_EQ(rows[0]->rowHight, 224);
    EXPECT_EQ(rows[0]->text1Y, 170);
    EXPECT_EQ(rows[0]->text2Y, 198);
    EXPECT_EQ(rows[0]->nPageid, "1102");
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
    EXPECT_EQ(classic->heightForRow(0), 62);
    EXPECT_EQ(classic->heightForRow(1), 62);
    EXPECT_GT(bubbles->heightForRow(0), 62);
    EXPECT_GT(cards->heightForRow(0), cards->heightForRow(1));
    EXPECT_EQ(classic->myTableView()->rowTop(1), 62);

    auto cell = classic->myTableView()->cellForRow(0);
    auto text1 = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(TableListView::Text1));
    auto text2 = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(TableListView::Text2));
    EXPECT_EQ(text1->center().y, 20);
    EXPECT_EQ(text2->center().y, 40);
    EXPECT_EQ(text1->numberOfLines(), 1);
    EXPECT_FALSE(text2->isHidden());
    auto single = TableListView::create({0, 0, 320, 300},
                                        record(R"("style_rowHeight": "60", "style_showText2": "0")", "{}"));
    auto singleCell = single->myTableView()->cellForRow(0)->contentView();
    EXPECT_EQ(singleCell->viewWithTag(TableListView::Text1)->center().y, 30);
    EXPECT_TRUE(singleCell->viewWithTag(TableListView::Text2)->isHidden());
    // The bubble variant never shows the right picture.
    EXPECT_TRUE(bubbles->myTableView()
                    ->cellForRow(0)
                    ->contentView()
                    ->viewWithTag(TableListView::RightPicture)
                    ->isHidden());
    EXPECT_EQ(TableListView::create({0, 0, 320, 300}, record(style, ""))->myTableView()->numberOfRows(), 0);
}

TEST_F(TableListTest, RowTapOpensTheRowsPage) {
    auto view = TableListView::create(
        {0, 0, 320, 300},
        record(R"("style_rowHeight": "60")",
               R"({"nPageId": "1102", "nPageType": "0", "nFlag": "0"}, {"nPageid": "1103"})"));
    view->myTableView()->cellForRow(0)->touchesEnded({5, 5});
    view->myTableView()->cellForRow(1)->touchesEnded({5, 5});
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0].pageId, "1102");
    EXPECT_EQ(opened_[0].pageType, "0");
    // Rows read "nPageId" only.
    EXPECT_EQ(opened_[1].pageId, "(null)");
}

}  // namespace
