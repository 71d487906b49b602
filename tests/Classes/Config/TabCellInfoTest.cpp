/*
 * Checks how list rows become cell records holding frames, texts, pictures and link fields, in two
 * layouts: TabCellJson puts the left picture beside the texts, TabCellJson3 puts it across the
 * top. Tests build row dictionaries, pass them with a TableListInfo and a frame 320 wide to
 * parserTableListInfo, and compare the cells, which come back in row order. The fixture has to
 * point the app state at a directory of sample pictures and install the fixed text measurer first,
 * because picture sizes and text heights feed the expected numbers.
 */
#include "Classes/Config/TabCellJson.h"
#include "Classes/Config/TabCellJson3.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "tests/Classes/Config/ConfigTestSupport.h"

using namespace config_test;
using ns::Value;

namespace {

// Row layouts with the fixed text measurer: one line of the system font of size s is ceil(1.2 s)
// high (15 -> 18, 13 -> 16, 16 -> 20, 12.5 -> 15, 25 -> 30); an ASCII character is s / 2 wide.
class TabCellInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The app state is shared between tests, so it is reset before this test's picture
        // directory is set.
        AppState::reset();
        AppState::shared().clientResourcesDir = dir_.path().string();
        // Names left out of this list, such as "none.png" below, act as pictures that cannot be
        // loaded.
        for (const char* pic : {"pic_40x40.png", "pic_100x120.png", "pic_30x20.png", "pic_640x320.png"})
            copyFixture(pic, dir_.path(), pic);
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
    }

    // With sizes 15 and 13 a single line is 18 and 16 high, which the expected frames below build
    // on. The left picture's width and height are texts in this record, unlike the row height.
    static TableListInfo list(float rowHeight, const char* leftW = "40", const char* leftH = "40") {
        TableListInfo info;
        info.rowHeight = rowHeight;
        info.leftPicWidth = leftW;
        info.leftPicHeight = leftH;
        info.text1Size = 15;
        info.text2Size = 13;
        return info;
    }
    static void expectFrame(const char* what, float x, float y, float w, float h, ui::Rect expected) {
        EXPECT_EQ(ui::Rect(x, y, w, h), expected) << what;
    }

    testing_support::TempDir dir_;
    const ui::Rect frame_{0, 0, 320, 400};
    // Two words of twenty ASCII characters: two lines at size 16 in a column of 250 or less.
    const std::string twoLines_ = std::string(20, 'a') + " " + std::string(20, 'b');
};

TEST_F(TabCellInfoTest, TextsBesideThePictures) {
    Value rows(ns::Array{
        Value(ns::Dictionary{{"data_leftPic", "pic_40x40.png"}, {"data_text1", "Longjing"}}),
        Value(ns::Dictionary{
            {"data_leftPic", "none.png"}, {"data_rightPic", "pic_100x120.png"}, {"data_text1", "a"}}),
        Value(ns::Dictionary{{"data_rightPic", "pic_30x20.png"}}),
    });
    // The configured height of 60 holds for all three rows, since one line of 18 plus 20 points of
    // margin needs only 38.
    auto cells = TabCellJson().parserTableListInfo(list(60), rows.array(), frame_);
    ASSERT_EQ(cells.size(), 3u);

    const TabCellInfo& a = *cells[0];
    ASSERT_TRUE(a.leftImage);
    // Centred in the row: (60 - 40) / 2 = 10 from the top.
    expectFrame("left", a.leftX, a.leftY, a.leftW, a.leftH, {10, 10, 40, 40});
    expectFrame("right", a.rightX, a.rightY, a.rightW, a.rightH, {0, 0, 0, 0});
    EXPECT_FALSE(a.rightImage);
    EXPECT_EQ(a.rowHight, 60);
    // The text starts after margin, picture and gap, 10 + 40 + 10 = 60, and ends 10 before the
    // right edge, so it is 320 - 60 - 10 = 250 wide. Without a second text it is centred alone:
    // (60 - 18) / 2 = 21.
    expectFrame("text1", a.text1X, a.text1Y, a.text1W, a.text1H, {60, 21, 250, 18});
    // The absent second text still gets a place 10 below the first, 21 + 18 + 10 = 49, with no
    // height.
    expectFrame("text2", a.text2X, a.text2Y, a.text2W, a.text2H, {60, 49, 250, 0});
    EXPECT_EQ(a.text1, Value("Longjing"));
    EXPECT_TRUE(a.text2.isMissing());

    // A taller right picture is scaled to the row; the left place is kept without its picture.
    const TabCellInfo& b = *cells[1];
    EXPECT_FALSE(b.leftImage);
    expectFrame("left", b.leftX, b.leftY, b.leftW, b.leftH, {10, 10, 40, 40});
    ASSERT_TRUE(b.rightImage);
    // The height 120 is halved to fit 60, so the width 100 becomes 50 and x is 320 - 10 - 50 =
    // 260.
    expectFrame("right", b.rightX, b.rightY, b.rightW, b.rightH, {260, 0, 50, 60});
    // A right picture takes its width and a gap from the texts: 260 - 10 - 60 = 190.
    EXPECT_EQ(b.text1W, 190);

    const TabCellInfo& c = *cells[2];
    // A picture lower than the row keeps its size and is centred: (60 - 20) / 2 = 20.
    expectFrame("right", c.rightX, c.rightY, c.rightW, c.rightH, {280, 20, 30, 20});
    EXPECT_EQ(c.text1W, 210);
    EXPECT_EQ(c.rowHight, 60);
}

TEST_F(TabCellInfoTest, RowGrowsForTallTexts) {
    TableListInfo info = list(60);
    info.text1Size = 16;
    struct Case {
        float text2Size;
        std::string text2;
        float text1Y;
    } cases[] = {
        {12.5f, std::string(20, 'c') + " " + std::string(20, 'd'), 5},  // second text shown: both centred
        {25, "x", 25},                                                  // one character: first text alone
    };
    // Both cases give the second text a height of 30: at 12.5 its 41 characters need 256.25
    // points, more than the 250 available, so it wraps to two lines of 15; at 25 it is one line of
    // 30.
    for (const auto& c : cases) {
        info.text2Size = c.text2Size;
        Value row(ns::Dictionary{{"data_text1", twoLines_}, {"data_text2", c.text2}});
        auto cell = TabCellJson().parserTableListInfo(info, ns::Array{row}, frame_).at(0);
        EXPECT_EQ(cell->text1H, 40);
        EXPECT_EQ(cell->text2H, 30);
        // The two heights plus 20 points of margin exceed the configured 60: 40 + 30 + 20 = 90.
        EXPECT_EQ(cell->rowHight, 90);
        // Centring both texts with their gap gives (90 - 40 - 10 - 30) / 2 = 5; centring the first
        // alone gives (90 - 40) / 2 = 25. The one-character text still counts towards the row
        // height.
        EXPECT_EQ(cell->text1Y, c.text1Y) << c.text2;
        EXPECT_EQ(cell->text2Y, c.text1Y + 50) << c.text2;
    }

    // A row without texts below a configured height of 10 is 20 high.
    auto small = TabCellJson().parserTableListInfo(list(5), ns::Array{Value(ns::Dictionary{})}, frame_).at(0);
    EXPECT_EQ(small->rowHight, 20);
}

TEST_F(TabCellInfoTest, PictureAcrossTheTop) {
    TableListInfo info = list(60);
    Value rows(ns::Array{
        Value(ns::Dictionary{
            {"data_leftPic", "pic_640x320.png"}, {"data_text1", "Spring"}, {"data_text2", "New"}}),
        Value(ns::Dictionary{{"data_leftPic", "pic_40x40.png"}, {"data_rightPic", "pic_30x20.png"}}),
    });
    auto cells = TabCellJson3().parserTableListInfo(info, rows.array(), frame_);
    ASSERT_EQ(cells.size(), 2u);
    const TabCellInfo3& a = *cells[0];
    // Scaled to the full width of 320, half of 640, so the height 320 becomes 160.
    expectFrame("left", a.leftX, a.leftY, a.leftW, a.leftH, {0, 0, 320, 160});
    // Picture, two texts and three gaps of 10: 160 + 10 + 18 + 10 + 16 + 10 = 224.
    EXPECT_EQ(a.rowHight, 224);
    expectFrame("text1", a.text1X, a.text1Y, a.text1W, a.text1H, {5, 170, 310, 18});
    expectFrame("text2", a.text2X, a.text2Y, a.text2W, a.text2H, {5, 198, 310, 16});

    // A small picture keeps its size, centred; the grown row centres the right picture again.
    const TabCellInfo3& b = *cells[1];
    expectFrame("left", b.leftX, b.leftY, b.leftW, b.leftH, {140, 0, 40, 40});
    // The gaps count even without texts: 40 + 30 = 70, which is more than the configured 60.
    EXPECT_EQ(b.rowHight, 70);
    expectFrame("right", b.rightX, b.rightY, b.rightW, b.rightH, {280, 25, 30, 20});

    info.rowHeight = 80;
    Value plain(
        ns::Dictionary{{"data_text1", "Spring"}, {"data_text2", "New"}, {"data_rightPic", "pic_30x20.png"}});
    auto c = TabCellJson3().parserTableListInfo(info, ns::Array{plain}, frame_).at(0);
    EXPECT_FALSE(c->leftImage);
    // Without a top picture the texts need 18 + 16 + 30 = 64, so the configured 80 stands.
    EXPECT_EQ(c->rowHight, 80);
    EXPECT_EQ(c->text1Y, 10);
    expectFrame("right", c->rightX, c->rightY, c->rightW, c->rightH, {280, 30, 30, 20});
}

// Both parsers must read links alike. The key is "nPageId", so the first row's "nPageid" is
// ignored; blanks and tabs around a page id are trimmed, numbers become text, and a missing text
// reads "(null)". The flag is an integer: true gives 1, "2x" gives its leading 2, and a missing
// one gives 0.
TEST_F(TabCellInfoTest, RowLinksAndPictureNames) {
    struct Case {
        Value row;
        int nFlag;
        const char* nPageid;
        const char* nPageType;
    } cases[] = {
        {Value(ns::Dictionary{{"nPageid", "5"}, {"nFlag", "1"}}), 1, "(null)", "(null)"},
        {Value(ns::Dictionary{{"nPageId", " 5 "}, {"nPageType", 0}}), 0, "5", "0"},
        {Value(ns::Dictionary{{"nPageId", "\t1003\t"}, {"nFlag", true}, {"nPageType", "1"}}), 1, "1003", "1"},
        {Value(ns::Dictionary{{"nPageId", 12}, {"nFlag", "2x"}}), 2, "12", "(null)"},
    };
    for (const auto& c : cases) {
        // The second cell is converted to its base type so that both fit one list and share the
        // checks.
        for (const auto& cell :
             {TabCellJson().parserTableListInfo(list(60), ns::Array{c.row}, frame_).at(0),
              std::shared_ptr<TabCellInfo>(
                  TabCellJson3().parserTableListInfo(list(60), ns::Array{c.row}, frame_).at(0))}) {
            EXPECT_EQ(cell->nFlag, c.nFlag) << c.row.description();
            EXPECT_EQ(cell->nPageid, c.nPageid) << c.row.description();
            EXPECT_EQ(cell->nPageType, c.nPageType) << c.row.description();
        }
    }

    // Only files of the client resource directory load.
    std::filesystem::create_directory(dir_.path() / "sub");
    // This file really exists, so "sub/pic.png" fails because of its directory part and not for
    // want of a file.
    copyFixture("pic_40x40.png", dir_.path() / "sub", "pic.png");
    for (const char* name : {"sub/pic.png", "../config/pic_40x40.png", "(null)"}) {
        Value row(ns::Dictionary{{"data_leftPic", name}, {"data_rightPic", name}});
        auto cell = TabCellJson().parserTableListInfo(list(60), ns::Array{row}, frame_).at(0);
        EXPECT_FALSE(cell->leftImage) << name;
        EXPECT_FALSE(cell->rightImage) << name;
    }
    EXPECT_TRUE(TabCellJson().parserTableListInfo(list(60), ns::Array{}, frame_).empty());
}

}  // namespace
