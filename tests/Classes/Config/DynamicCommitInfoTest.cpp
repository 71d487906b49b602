/*
 * Checks the record of a sign-up form, its input fields and their selectable options. The form's
 * own keys become text, the fields become a list of cell records, and the options stay
 * dictionaries with their original value types. Elements of the wrong kind are dropped from both
 * lists, so positions in the record can differ from positions in the file. The tests share one
 * cached fixture and only read it, while the parsed records are theirs to change.
 */
#include <gtest/gtest.h>

#include "Classes/Config/DynamicCommitJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

// The fixture is read at the first call and kept for the rest of the run. If that read fails, a
// missing value is kept instead, and later tests then fail on it as well.
const ns::Value& forms() {
    static const ns::Value value = componentFixture("forms.json");
    return value;
}

// Covers the form's own keys only; the fields in its list are checked in the next test. Numbers
// and booleans end up as text, so a width of 320 is compared as "320".
TEST(DynamicCommitInfoTest, ReadsEveryFormKeyAsText) {
    auto info = DynamicCommitJson().parserJson(forms()["form"]);
    EXPECT_EQ(info->x, "0");
    EXPECT_EQ(info->y, "0");
    EXPECT_EQ(info->z, "1");
    EXPECT_EQ(info->w, "320");
    EXPECT_EQ(info->h, "0");
    EXPECT_EQ(info->moduleType, "5001");
    EXPECT_EQ(info->bgType, "1");
    EXPECT_EQ(info->bgColor, "FFFFFF");
    EXPECT_EQ(info->bgPic, "form_bg.png");
    EXPECT_EQ(info->bgAlpha, "100");
    EXPECT_EQ(info->itemId, "88");
    EXPECT_EQ(info->title, "品茶会报名 Sign-up");
    EXPECT_EQ(info->describe, "周六下午\nSaturdays");
    EXPECT_EQ(info->text1Bold, "1");
    EXPECT_EQ(info->text1Size, "18");
    EXPECT_EQ(info->text1Color, "2E5E3E");
    EXPECT_EQ(info->text2Bold, "0");  // false
    EXPECT_EQ(info->text2Size, "13");
    EXPECT_EQ(info->text2Color, "666666");
    EXPECT_EQ(info->text3Bold, "1");  // true
    EXPECT_EQ(info->text3Size, "14");
    EXPECT_EQ(info->text3Color, "333333");
    EXPECT_EQ(info->commitText, "提交 Submit");
    EXPECT_EQ(info->text4Bold, "1");
    EXPECT_EQ(info->text4Size, "16");
    EXPECT_EQ(info->text4Color, "FFFFFF");
    EXPECT_EQ(info->text4Align, "1");
    EXPECT_EQ(info->commitBgType, "2");
    EXPECT_EQ(info->commitBgAlpha, "80");
    EXPECT_EQ(info->commitBgColor, "8B5A2B");
    EXPECT_EQ(info->commitBgPic, "submit.png");
    EXPECT_EQ(info->commitWidth, "200");
    EXPECT_EQ(info->commitHeight, "40");
    EXPECT_EQ(info->IsMultiAnswer, "0");
}

TEST(DynamicCommitInfoTest, FieldsSkipNonObjectsAndCopyOptions) {
    auto info = DynamicCommitJson().parserJson(forms()["form"]);
    // Has to be an ASSERT, because the elements are indexed and dereferenced below.
    ASSERT_EQ(info->cellItems.size(), 3u);

    const DynamicCommitCellInfo& name = *info->cellItems[0];
    EXPECT_EQ(name.cellId, "7");
    EXPECT_EQ(name.title, "姓名 Name");
    EXPECT_EQ(name.type, "3");
    // Keys this field lacks give "(null)", while its options list is simply empty, so code that
    // walks the options needs no check for missing ones.
    EXPECT_EQ(name.inputType, "(null)");
    EXPECT_EQ(name.height, "(null)");
    EXPECT_EQ(name.fillFlag, "(null)");
    EXPECT_EQ(name.titlePos, "0");
    EXPECT_TRUE(name.options.empty());

    // Position 1 here is element 2 of the file's "item" list, because the element before it is not
    // an object and is skipped.
    const DynamicCommitCellInfo& tea = *info->cellItems[1];
    EXPECT_EQ(tea.cellId, "8802");
    EXPECT_EQ(tea.title, "想品的茶");
    EXPECT_EQ(tea.type, "1");
    EXPECT_EQ(tea.inputType, "0");
    EXPECT_EQ(tea.height, "32");
    EXPECT_EQ(tea.fillFlag, "1");       // the number 1
    EXPECT_EQ(tea.titlePos, "0");       // no key sets it
    ASSERT_EQ(tea.options.size(), 2u);  // the element 5 is skipped
    // Options keep their keys and values as they are: the number stays a number.
    EXPECT_EQ(tea.options[0], (ns::Dictionary{{"id", 1}, {"label", "龙井"}}));
    // Here the id is text, unlike the number in the option before it, so code comparing option ids
    // has to cope with both types.
    EXPECT_EQ(tea.options[1], (ns::Dictionary{{"id", "2"}, {"label", "普洱"}, {"select", "1"}}));

    const DynamicCommitCellInfo& interests = *info->cellItems[2];
    EXPECT_EQ(interests.fillFlag, "1");
    // An options value of the wrong kind empties the options but does not drop the field, whose
    // other keys are still read.
    EXPECT_TRUE(interests.options.empty());  // "data_options" is an object
}

// Marking an option as selected writes into the record. If parses shared their options, a choice
// made in one form would show up in the next parse and in the cached source.
TEST(DynamicCommitInfoTest, OptionsAreFreshCopiesPerParse) {
    const ns::Value& item = forms()["form"];
    auto first = DynamicCommitJson().parserJson(item);
    auto second = DynamicCommitJson().parserJson(item);
    // The first option is used because it has no "select" key in the file; the second one already
    // has it and could not show a leak.
    first->cellItems[1]->options[0].set("select", "1");
    EXPECT_FALSE(second->cellItems[1]->options[0].contains("select"));
    EXPECT_FALSE(item["item"][2]["data_options"][0].contains("select"));
}

TEST(DynamicCommitInfoTest, MissingFieldListGivesEmptyList) {
    // Four ways to have no fields: no "item" key, an empty list, a text instead of a list, and an
    // input that is not an object. All must give an empty list and "(null)" texts.
    const ns::Value inputs[] = {forms()["noItems"], ns::Value(ns::Dictionary{{"item", ns::Array{}}}),
                                ns::Value(ns::Dictionary{{"item", "text"}}), ns::Value(42)};
    for (const ns::Value& input : inputs) {
        SCOPED_TRACE(input.description());
        auto info = DynamicCommitJson().parserJson(input);
        EXPECT_TRUE(info->cellItems.empty());
        EXPECT_EQ(info->itemId, "(null)");
        EXPECT_EQ(info->commitText, "(null)");
    }
    // Shows that a form without fields still has its other keys read.
    EXPECT_EQ(DynamicCommitJson().parserJson(forms()["noItems"])->title, "空表单");
}

}  // namespace
