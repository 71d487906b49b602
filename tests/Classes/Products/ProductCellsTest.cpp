// The product row, card and gallery cells: their frames, badges, prices and what a reused cell
// shows.
#include <gtest/gtest.h>

#include "Classes/Products/DynamicProductListCell.h"
#include "Classes/Products/ProductCardCell.h"
#include "Classes/Products/ProductGalleryCell.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Image.h"
#include "tests/Classes/Products/ProductsTestBase.h"

namespace {

class ProductCellsTest : public ProductsTestBase {
protected:
    // Builds the record through fromListRow(), as list rows are read, with numbers and texts mixed
    // among the values. The badge code goes in under "type", and a rebate of "1" marks a discount.
    static std::shared_ptr<DynamicProductCellInfo> product(const std::string& title, const std::string& badge,
                                                           const std::string& rebate = "0") {
        ns::Value row(ns::Dictionary{{"id", 7},
                                     {"title", title},
                                     {"price", "128.00"},
                                     {"oriPrice", "99.00"},
                                     {"picPath", ""},
                                     {"isRebate", rebate},
                                     {"soldCount", 12},
                                     {"type", badge},
                                     {"commentCount", 3}});
        return DynamicProductCellInfo::fromListRow(row);
    }
    // Makes a cell, or refills the one passed in, which is how the tests imitate reuse. The page
    // and product have to be set before fillData(), which draws from them.
    static std::shared_ptr<DynamicProductListCell> row(
        const std::shared_ptr<DynamicProductCellInfo>& info,
        std::shared_ptr<DynamicProductListCell> cell = nullptr) {
        if (!cell) cell = DynamicProductListCell::create("ExampleCell");
        cell->setFrame({0, 0, 320, 121});
        cell->setPageInfo(listInfo("12", false));
        cell->setCellInfo(info);
        cell->fillData();
        return cell;
    }
};

TEST_F(ProductCellsTest, TheRowRecordTakesTheTextOfEachKeyAndNothingForAMissingOne) {
    auto info = DynamicProductCellInfo::fromListRow(
        ns::Value(ns::Dictionary{{"id", 4001}, {"price", "12.50"}, {"type", 7}}));
    EXPECT_EQ(info->cellId, "4001");
    EXPECT_EQ(info->price, "12.50");
    // The number under "type" arrives as the text "7" in status, a code for which the row has no
    // picture.
    EXPECT_EQ(info->status, "7");
    EXPECT_EQ(info->oriPrice, "");  // never "(null)"
    EXPECT_EQ(info->title, "");
    EXPECT_EQ(info->width, 0);
    EXPECT_EQ(info->height, 0);
    auto cell = row(info);
    EXPECT_EQ(cell->badge()->image(), nullptr);
    EXPECT_EQ(cell->oriPriceLabel()->isHidden(), true);
}

TEST_F(ProductCellsTest, TheRowShowsTheBadgeOfItsCodeBeforeAShortTitleOrTwoLinesForALongOne) {
    struct Case {
        const char* badge;
        const char* picture;  // "" for none
        const char* title;
        double titleHeight;
        const char* version;
        // Whether seven blanks are expected before the title. On 8.1 that holds for every code but
        // "0", even for "7", which has no picture to make room for.
        bool blanks;
        // In the rows below the first number is 8 for titles of two lines, and the second is 28
        // where a system from 9 makes room for a badge.
        ui::ParagraphStyle paragraph;
    };
    // In the fixed measurer an ASCII character is half the font size wide: 172 points of bold 15
    // hold 22 characters; with the badge's 28 points the title must stay within 144 (19 characters).
    // Systems from 9 make the badge's room by indenting the first line, older ones by seven blanks.
    const char* const longTitle = "A title of twenty-five ch";
    const Case cases[] = {
        {"0", "", "Short title", 16, "8.1", false, {}},
        {"1", "p_new", "Short title", 16, "8.1", true, {}},
        {"2", "p_hot", "Short title", 16, "8.1", true, {}},
        {"3", "p_rec", "Short title", 16, "8.1", true, {}},
        {"7", "", "Short title", 16, "8.1", true, {}},
        {"2", "p_hot", longTitle, 38, "8.1", true, {8, 0}},
        {"0", "", "Short title", 16, "9.0", false, {}},
        {"2", "p_hot", "Short title", 16, "9.0", false, {0, 28}},
        {"2", "p_hot", longTitle, 38, "9.0", false, {8, 28}},
        {"0", "", longTitle, 38, "9.0", false, {8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.badge + " " + c.title);
        // Set before row() builds and fills the cell, because the way the badge's room is made
        // depends on it.
        ui::Device::current().setSystemVersion(c.version);
        auto cell = row(product(c.title, c.badge));
        const std::string expected = c.blanks ? std::string("       ") + c.title : c.title;
        EXPECT_EQ(cell->titleLabel()->text(), expected) << c.badge;
        EXPECT_EQ(cell->titleLabel()->paragraphStyle(), c.paragraph);
        EXPECT_EQ(cell->titleLabel()->font(), ui::Font::boldSystemFont(15));
        EXPECT_EQ(cell->titleLabel()->frame(), ui::Rect(110, 15, 200, c.titleHeight)) << c.title;
        EXPECT_EQ(cell->badge()->frame(), ui::Rect(110, 15, 26, 15));
        const bool drawn = cell->badge()->image() != nullptr;
        EXPECT_EQ(drawn, std::string(c.picture) != "") << c.badge;
        if (drawn) {
            EXPECT_NE(cell->badge()->image()->path().find(std::string(c.picture) + "@2x"), std::string::npos);
        }
        // Only code "0" hides the badge view. For "7" it stays visible without an image.
        EXPECT_EQ(cell->badge()->isHidden(), std::string(c.badge) == "0");
    }
    // The device is shared, so the version is put back for the tests that follow.
    ui::Device::current().setSystemVersion("8.1");
}

TEST_F(ProductCellsTest, ADiscountShowsTheStruckPreDiscountPriceAndAReusedCellForgetsIt) {
    auto cell = row(product("Tea", "2", "1"));
    EXPECT_FALSE(cell->oriPriceLabel()->isHidden());
    EXPECT_EQ(cell->oriPriceLabel()->text(), "￥99.00");
    const ui::Rect ori = cell->oriPriceLabel()->frame();
    // The line starts 2 points before the price and is 5 wider, so it ends 3 points after it.
    EXPECT_EQ(cell->strikeLine()->frame(), ui::Rect(ori.x() - 2, 72, ori.width() + 5, 1));
    EXPECT_EQ(cell->priceLabel()->text(), "128.00");
    EXPECT_EQ(cell->soldLabel()->text(), "共售出12");
    EXPECT_EQ(cell->commentLabel()->text(), "3人评价");
    EXPECT_EQ(cell->commentLabel()->frame().maxX(), 300);
    // The same cell for a product whose flags read neither 0 nor 1, with a code of no badge.
    row(product("Pot", "9", "maybe"), cell);
    EXPECT_TRUE(cell->oriPriceLabel()->isHidden());
    EXPECT_TRUE(cell->strikeLine()->isHidden());
    EXPECT_EQ(cell->badge()->image(), nullptr);
}

TEST_F(ProductCellsTest, CardHeightsFollowThePictureStyleAndTheProductsPictureSize) {
    struct Case {
        int picStyle, titlePosition;
        float width, height;
        double expected;
    };
    // In picture style 0 the product's picture is scaled to a width of 300: 600 x 300 gives 300 *
    // 300 / 600 = 150, and a zero width or height gives no picture height at all. Style 1 takes
    // picHeight, 200, whatever the product's size. The title adds 99 in position 0 and 30 in
    // position 1, and the last 1 is the row line.
    const Case cases[] = {{0, 0, 600, 300, 150 + 99 + 1}, {0, 1, 600, 300, 150 + 30 + 1},
                          {0, 0, 0, 300, 99 + 1},         {0, 1, 600, 0, 30 + 1},
                          {1, 0, 600, 300, 200 + 99 + 1}, {1, 1, 0, 0, 200 + 30 + 1}};
    for (const Case& c : cases) {
        auto info = listInfo("13", false);
        info->picStyle = c.picStyle;
        info->picHeight = 200;
        info->titlePosition = c.titlePosition;
        DynamicProductCellInfo p;
        p.width = c.width;
        p.height = c.height;
        EXPECT_DOUBLE_EQ(ProductCardCell::cardHeight(*info, p, 320), c.expected)
            << c.picStyle << c.titlePosition;
    }
}

TEST_F(ProductCellsTest, CardsDrawAProductWithoutPictureSizeAtTheDefaultSizeAndPlaceTheirStrip) {
    auto info = listInfo("13", false);
    // Takes the row line's point out of the heights below.
    info->rowLineHeight = 0;
    auto p = product("Cup", "1");
    auto one = std::make_shared<DynamicProductCardOneCell>("ExampleCell");
    one->setFrame({0, 0, 320, 99});
    one->setPageInfo(info);
    one->setCellInfo(p);
    one->fillData();
    // fillData() writes the default size into the product's own record. The later cardHeight()
    // call therefore sees 320 x 93 and agrees with the drawn card.
    EXPECT_EQ(p->width, 320);
    EXPECT_EQ(p->height, 93);
    // 93 * 300 / 320 = 87.1875, and with the 99 points of the title part the card is 186.1875
    // high.
    EXPECT_DOUBLE_EQ(one->picture()->frame().height(), 87.1875);
    EXPECT_DOUBLE_EQ(one->backgroundImage()->frame().height(), 186.1875);
    EXPECT_DOUBLE_EQ(ProductCardCell::cardHeight(*info, *p, 320), 186.1875);

    info->picStyle = 1;
    info->picHeight = 200;
    auto two = std::make_shared<DynamicProductCardTwoCell>("ExampleCell");
    two->setFrame({0, 0, 320, 230});
    two->setPageInfo(info);
    two->setCellInfo(product("Cup", "0"));
    two->fillData();
    // The fixed picture height of 200 plus 30.
    EXPECT_DOUBLE_EQ(two->backgroundImage()->frame().height(), 230);
    EXPECT_DOUBLE_EQ(two->separator()->frame().y(), 230);
    // The strip covers the lowest 60 points of the picture: 200 - 60 = 140.
    EXPECT_EQ(two->titleStrip()->frame(), ui::Rect(0, 140, 300, 60));
    // Without a badge the title moves left into its place.
    EXPECT_DOUBLE_EQ(two->titleLabel()->frame().x(), 10 + 26 + 2 - 28);
}

TEST_F(ProductCellsTest, TheGalleryRowShowsOnePictureOrCyclesSeveralEveryThreeSeconds) {
    struct Owner : GalleryTapDelegate {
        std::vector<int64_t> taps;
        void galleryTapDelegate(int64_t index) override { taps.push_back(index); }
    };
    auto owner = std::make_shared<Owner>();
    auto make = [&](int count) {
        std::vector<std::shared_ptr<DynamicProductCellInfo>> products;
        // Only the first product has a badge, so the title's x also tells which kind of product is
        // being shown.
        for (int i = 0; i < count; ++i)
            products.push_back(product("Gallery " + std::to_string(i), i == 0 ? "2" : "0"));
        auto cell = ProductGalleryCell::create("Gallery");
        cell->setFrame({0, 0, 320, 160});
        cell->setPageInfo(listInfo("12", false));
        cell->setCellInfoArray(products);
        cell->setDelegate(owner);
        cell->fillData();
        return cell;
    };
    // One product gets a plain picture and no cycling view, so there is no timer to run.
    auto single = make(1);
    EXPECT_FALSE(single->cycleScrollView());
    ASSERT_TRUE(single->singlePicture());
    EXPECT_EQ(single->titleLabel()->text(), "Gallery 0");
    // With the badge the title starts at 39; the products without one start at 15.
    EXPECT_EQ(single->titleLabel()->frame().x(), 39);

    auto three = make(3);
    ASSERT_TRUE(three->cycleScrollView());
    ASSERT_TRUE(three->cycleScrollView()->animationTimer());
    EXPECT_EQ(three->pictureViews().size(), 3u);
    EXPECT_DOUBLE_EQ(three->cycleScrollView()->animationDuration(), 3);
    // Just past the duration of 3 seconds, so the timer fires once and the second product is
    // shown.
    advance(3.01);
    loop().drain();
    EXPECT_EQ(three->titleLabel()->text(), "Gallery 1");
    EXPECT_EQ(three->titleLabel()->frame().x(), 15);  // no badge
    // Calls the tap action directly; the index has to reach the delegate unchanged.
    three->tapActionBlock(1);
    EXPECT_EQ(owner->taps, std::vector<int64_t>{1});
}

}  // namespace
