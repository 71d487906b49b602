/*
 * Checks how TableListInfoJson turns a table's configuration into a record with text fields,
 * numeric fields and an optional list of rows. The first test reads a complete fixture, comparing
 * the texts in the order given by tableListFields() and the numbers through a table of names. The
 * second feeds it an object without the expected keys to pin down the defaults.
 */
#include "Classes/Config/TableListInfoJson.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;

namespace {

TEST(TableListInfo, ReadsTextAndNumberFields) {
    auto info = TableListInfoJson().parserJson(fixtureObject("table.json"));
    expectTexts(*info, tableListFields(),
                {"0", "350", "1", "320", "130", "7", "bg.png", "F7F1E3", "row.png", "FFFFFF", "40", "40",
                 "line.png", "E8DFC8", "3E2C1C", "0", "8A7B66", "2", "1"});
    // Integers and floating-point fields are widened to double so that one loop can compare them
    // and name the field that fails. Fractions are kept in fields such as bgAlpha but cut off in
    // integer ones.
    struct Number {
        const char* name;
        double value;
        double expected;
    } numbers[] = {
        {"bgType", static_cast<double>(info->bgType), 1},
        {"bgAlpha", info->bgAlpha, 50.5},
        {"rowHeight", info->rowHeight, 60},
        {"rowBgType", static_cast<double>(info->rowBgType), 2},
        {"rowBgAlpha", info->rowBgAlpha, 75},
        {"rowLineBgType", static_cast<double>(info->rowLineBgType), 1},  // "1.9" read as an integer
        {"rowLineHeight", info->rowLineHeight, 0.5},
        {"rowLineBgAlpha", info->rowLineBgAlpha, 100},
        {"text1Bold", static_cast<double>(info->text1Bold), 1},  // true
        {"text1Size", info->text1Size, 15},
        {"text2Size", info->text2Size, 12.5},
        {"text2Bold", static_cast<double>(info->text2Bold), 0},  // "abc"
    };
    for (const auto& n : numbers) EXPECT_DOUBLE_EQ(n.value, n.expected) << n.name;
    // Stops the test here when there are no rows, since the lines below dereference the optional.
    ASSERT_TRUE(info->itemArray.has_value());
    EXPECT_EQ(info->itemArray->size(), 2u);
    EXPECT_EQ((*info->itemArray)[1]["data_text1"], ns::Value("b"));
}

TEST(TableListInfo, MissingKeysGiveZeroNumbersAndNoRows) {
    // "item" is present but holds a dictionary instead of an array, so it must yield no list at
    // all, not an empty one.
    auto info = TableListInfoJson().parserJson(ns::Value(ns::Dictionary{{"item", ns::Dictionary{}}}));
    expectAllMissing(*info, tableListFields());
    EXPECT_EQ(info->bgType, 0);
    EXPECT_EQ(info->rowHeight, 0);
    EXPECT_EQ(info->text2Size, 0);
    EXPECT_FALSE(info->itemArray.has_value());
}

}  // namespace
