/*
 * Checks how the tab bar's JSON file becomes a record with its list of tabs, and which defaults
 * apply when values or the whole file are missing. Each test writes its own file into a temporary
 * folder and parses it from there.
 */
#include "Classes/Config/BottomTabbarInfoJson.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;

namespace {

const auto& kFields = tabBarFields();
const auto& kItemFields = tabItemFields();

TEST(BottomTabbarInfo, ReadsTheBarAndItsTabsInFileOrder) {
    testing_support::TempDir dir;
    copyFixture("foot.json", dir.path(), "foot_3.json");
    auto info = BottomTabbarInfoJson().parserJson("foot_3.json", dir.path().string());
    expectTexts(*info, kFields,
                {"0",      "499",        "9",   "320", "60", "2002",  "11",     "6B5D48", "1",      "2",
                 "F7F1E3", "tabbar.png", "100", "1",   "16", "l.png", "l2.png", "r.png",  "r2.png", "5"});
    EXPECT_FALSE(info->selectorPic.has_value());

    ASSERT_EQ(info->items.size(), 3u);
    expectTexts(*info->items[0], kItemFields, {"3", "a.png", "a_on.png", "首页 Home", "1", "1002", "0"});
    expectTexts(*info->items[1], kItemFields, {"1", "b.png", "b_on.png", "Menu", "0", "12", "1"});
    // A tab without values still keeps its place in the list.
    expectAllMissing(*info->items[2], kItemFields);
}

// Only the leading number decides, and the text is kept unchanged: " 52px" counts as 52 and stays
// " 52px", while "abc" counts as 0 and gives 49.
TEST(BottomTabbarInfo, HeightIs49UnlessTheFileGivesAPositiveOne) {
    testing_support::TempDir dir;
    struct Case {
        std::string json;
        std::string h;
    } cases[] = {
        {R"({})", "49"},
        {R"({"sys_h": 0})", "49"},
        {R"({"sys_h": "-5"})", "49"},
        {R"({"sys_h": "abc"})", "49"},
        {R"({"sys_h": null})", "49"},
        {R"({"sys_h": 60})", "60"},
        {R"({"sys_h": "0.5"})", "0.5"},
        {R"({"sys_h": " 52px"})", " 52px"},
    };
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of this statement, so the JSON is on disk before
        // the parser opens it.
        std::ofstream(dir.path() / "foot.json", std::ios::trunc) << c.json;
        auto info = BottomTabbarInfoJson().parserJson("foot.json", dir.path().string());
        EXPECT_EQ(info->h, c.h) << c.json;
        EXPECT_TRUE(info->items.empty()) << c.json;
    }

    // An absent file still gives a usable record, not a null pointer.
    auto missing = BottomTabbarInfoJson().parserJson("foot_404.json", dir.path().string());
    EXPECT_EQ(missing->h, "49");
    EXPECT_EQ(missing->x, "(null)");
    EXPECT_EQ(missing->itemCount, "(null)");
    EXPECT_TRUE(missing->items.empty());

    std::ofstream(dir.path() / "foot.json", std::ios::trunc) << R"({"item": "tabs"})";
    EXPECT_TRUE(BottomTabbarInfoJson().parserJson("foot.json", dir.path().string())->items.empty());
}

}  // namespace
