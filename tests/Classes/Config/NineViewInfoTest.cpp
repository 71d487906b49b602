/*
 * Pins down how the grid parser and the grouped table parser turn fixture objects into typed
 * records. Both keep their cells in an optional array, so having no cell list differs from having
 * an empty one. The grid tests cover number conversion, cells passed through as raw values, and
 * broken input; the grouped table test covers its own, unprefixed key set. The fixture is loaded
 * once and is only read.
 */
#include <string>

#include <gtest/gtest.h>

#include "Classes/Config/GroupTableViewInfoJson.h"
#include "Classes/Config/NineViewInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

// The function-local static delays loading until a test asks for it, and later calls return the
// same value.
const ns::Value& grids() {
    static const ns::Value value = componentFixture("grids.json");
    return value;
}

TEST(NineViewInfoTest, ReadsEveryKeyWithItsType) {
    auto info = NineViewInfoJson().parserJson(grids()["grid"]);
    EXPECT_EQ(info->x, "10");
    EXPECT_EQ(info->y, "20");
    EXPECT_EQ(info->z, "3");
    EXPECT_EQ(info->w, "300");
    EXPECT_EQ(info->h, "0");
    EXPECT_EQ(info->moduleType, "4007");
    EXPECT_EQ(info->bgType, 1);
    EXPECT_EQ(info->bgPic, "grid_bg.png");
    EXPECT_EQ(info->bgColor, "F5EFE0");
    EXPECT_DOUBLE_EQ(info->bgAlpha, 50.0);  // a percentage, not 0.5
    EXPECT_EQ(info->columnNum, 3);
    EXPECT_EQ(info->columnSpace, 8);
    EXPECT_EQ(info->rowSpace, 2);  // 2.9 read as an integer
    EXPECT_EQ(info->margin, 12);   // "12px": the leading number
    EXPECT_EQ(info->text1Size, 13);
    EXPECT_EQ(info->text1Bold, 1);  // true is "1"
    EXPECT_EQ(info->text1Color, "333333");
    // No key fills the cell backgrounds, whatever the file says.
    EXPECT_EQ(info->itemBgType, 0);
    EXPECT_EQ(info->itemBgPic, "");
    EXPECT_EQ(info->itemBgColor, "");
    EXPECT_DOUBLE_EQ(info->itemBgAlpha, 0.0);
}

TEST(NineViewInfoTest, CellsAreHandedOnUnchanged) {
    // The reference points into the static fixture, so it stays valid while the parsed copy is
    // compared with its source.
    const ns::Value& item = grids()["grid"];
    auto info = NineViewInfoJson().parserJson(item);
    // The array is optional, so its presence is asserted before it is dereferenced; a missing list
    // ends the test here.
    ASSERT_TRUE(info->itemArray.has_value());
    EXPECT_EQ(*info->itemArray, item["item"].array());
    // The link keys of a cell are left for the grid views: both spellings are still there.
    const ns::Value& first = (*info->itemArray)[0];
    EXPECT_EQ(first["nPageId"].description(), "5");
    EXPECT_EQ(first["nPageid"].description(), "7");
    // Compared as a value rather than through description(), so the cell must still hold the
    // number 7 and not its text.
    EXPECT_EQ((*info->itemArray)[1]["nPageid"], ns::Value(7));
}

TEST(NineViewInfoTest, MissingNullAndBrokenValues) {
    struct Case {
        const char* name;
        ns::Value object;
    };
    // Three kinds of input must end in the same defaults: no keys, a value that is not an object,
    // and an object with unusable values.
    const Case cases[] = {
        {"empty object", ns::Value(ns::Dictionary{})},
        {"not an object", ns::Value(ns::Array{ns::Value(1)})},
        {"nulls and junk", grids()["gridNulls"]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = NineViewInfoJson().parserJson(c.object);
        ASSERT_NE(info, nullptr);
        // The loop holds only fields that come out alike in all three cases. x and bgColor are
        // null in the last case and give "" there, so they are checked after the loop.
        EXPECT_EQ(info->y, "(null)");
        EXPECT_EQ(info->moduleType, "(null)");
        EXPECT_EQ(info->text1Color, "(null)");
        EXPECT_EQ(info->bgType, 0);
        EXPECT_EQ(info->columnNum, 0);
        EXPECT_DOUBLE_EQ(info->bgAlpha, 0.0);
        EXPECT_FALSE(info->itemArray.has_value());  // a grid with no cells
    }
    auto nulls = NineViewInfoJson().parserJson(grids()["gridNulls"]);
    EXPECT_EQ(nulls->x, "");  // JSON null is the empty text, not "(null)"
    EXPECT_EQ(nulls->bgColor, "");

    // An "item" key with an empty array gives an array of size 0, not an absent one as in the loop
    // above.
    auto emptyCells = NineViewInfoJson().parserJson(ns::Value(ns::Dictionary{{"item", ns::Array{}}}));
    ASSERT_TRUE(emptyCells->itemArray.has_value());
    EXPECT_TRUE(emptyCells->itemArray->empty());
}

TEST(GroupTableViewInfoTest, ReadsEveryKeyWithoutStylePrefix) {
    auto info = GroupTableViewInfoJson().parserJson(grids()["grouped"]);
    EXPECT_EQ(info->x, "1");
    EXPECT_EQ(info->y, "2");
    EXPECT_EQ(info->z, "3");
    EXPECT_EQ(info->w, "4");
    EXPECT_EQ(info->h, "5");
    EXPECT_EQ(info->moduleType, "0");
    EXPECT_EQ(info->bgType, 2);
    EXPECT_EQ(info->bgPic, "bg.png");
    EXPECT_EQ(info->bgColor, "111111");
    EXPECT_DOUBLE_EQ(info->bgAlpha, 60.5);
    // Sizes and heights here are doubles and keep their fraction: 30.5 stays 30.5, while the
    // grid's integer rowSpace turned 2.9 into 2.
    EXPECT_DOUBLE_EQ(info->gpHeadHeight, 30.5);
    EXPECT_EQ(info->gpHeadBgType, 1);
    EXPECT_EQ(info->gpHeadBgPic, "head.png");
    EXPECT_EQ(info->gpHeadBgColor, "222222");
    EXPECT_DOUBLE_EQ(info->gpHeadBgAlpha, 70);
    EXPECT_DOUBLE_EQ(info->gpHeadText1Size, 15.5);
    EXPECT_EQ(info->gpHeadText1Bold, 1);
    EXPECT_EQ(info->gpHeadText1Color, "333333");
    EXPECT_DOUBLE_EQ(info->gpHeadText2Size, 11);
    EXPECT_EQ(info->gpHeadText2Bold, 0);
    EXPECT_EQ(info->gpHeadText2Color, "444444");
    EXPECT_EQ(info->foldFlag, 1);
    EXPECT_DOUBLE_EQ(info->rowHeight, 44.25);  // not the prefixed decoy key
    EXPECT_EQ(info->rowBgType, 2);
    EXPECT_EQ(info->rowBgPic, "row.png");
    EXPECT_EQ(info->rowBgColor, "555555");
    EXPECT_DOUBLE_EQ(info->rowBgAlpha, 90);
    EXPECT_DOUBLE_EQ(info->rowLineHeight, 0.5);
    EXPECT_EQ(info->rowLineBgType, 1);
    EXPECT_EQ(info->rowLineBgPic, "line.png");
    EXPECT_EQ(info->rowLineBgColor, "666666");
    EXPECT_DOUBLE_EQ(info->rowLineBgAlpha, 40);
    EXPECT_DOUBLE_EQ(info->text1Size, 14);
    EXPECT_EQ(info->text1Bold, 1);
    EXPECT_EQ(info->text1Color, "777777");
    EXPECT_DOUBLE_EQ(info->text2Size, 12.5);
    // The bold setting is an integer that passes through as it is, so 2 is not reduced to 1.
    EXPECT_EQ(info->text2Bold, 2);
    EXPECT_EQ(info->text2Color, "888888");
    ASSERT_TRUE(info->itemArray.has_value());
    EXPECT_EQ(info->itemArray->size(), 2u);

    // The defaults follow the grid's: "(null)" for text, 0 for numbers and no cell array.
    auto empty = GroupTableViewInfoJson().parserJson(ns::Value(ns::Dictionary{}));
    EXPECT_EQ(empty->gpHeadText1Color, "(null)");
    EXPECT_DOUBLE_EQ(empty->rowHeight, 0);
    EXPECT_EQ(empty->foldFlag, 0);
    EXPECT_FALSE(empty->itemArray.has_value());
}

}  // namespace
