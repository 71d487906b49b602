/*
 * Checks the page record, which is read from a named file in a given directory. Page-level keys
 * become text, while the list of items is kept as raw JSON for later parsing by whoever uses the
 * page. The tests also fix what a missing file or a wrong item list gives, and that nothing is
 * cached between reads.
 */
#include "Classes/Config/LumoraPageInfoJson.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;

namespace {

// The expected texts below follow the order of this list.
const auto& kFields = pageFields();

TEST(LumoraPageInfo, ReadsEveryKeyAndKeepsTheItemsAsTheFileHasThem) {
    testing_support::TempDir dir;
    copyFixture("page.json", dir.path(), "page_1002.json");
    auto info = LumoraPageInfoJson().parserJson("page_1002.json", dir.path().string());
    expectTexts(*info, kFields,
                {"1002", "茶单 Menu", "1234", "1", "8", "1", "3", "2", "", "paper.png", "100"});

    ASSERT_TRUE(info->items.has_value());
    // ASSERT stops the test before the indexing below could run past the end.
    ASSERT_EQ(info->items->size(), 3u);
    const ns::Array& items = *info->items;
    EXPECT_EQ(items[0]["data_text"].description(), "first");
    EXPECT_TRUE(items[0]["sys_w"].isNumber()) << "items are not converted";
    EXPECT_EQ(items[1]["data_text"].description(), "second");
    // Elements that are not objects are kept as well, so code that walks the items has to check
    // their kind itself.
    EXPECT_EQ(items[2], ns::Value("not an object"));
}

TEST(LumoraPageInfo, MissingFileOrItemsThatAreNotAList) {
    testing_support::TempDir dir;
    auto missing = LumoraPageInfoJson().parserJson("page_404.json", dir.path().string());
    expectAllMissing(*missing, kFields);
    EXPECT_FALSE(missing->items.has_value());

    // An object under "item" leaves the list unset but does not spoil the rest: the page id is
    // still read, and the absent tNavID gives "(null)".
    std::ofstream(dir.path() / "page_1.json") << R"({"sys_pageID": "1", "item": {}})";
    auto objectItems = LumoraPageInfoJson().parserJson("page_1.json", dir.path().string());
    EXPECT_EQ(objectItems->pageId, "1");
    EXPECT_EQ(objectItems->tNavID, "(null)");
    EXPECT_FALSE(objectItems->items.has_value());
}

// The path stays the same while its content changes, so a cache keyed by name would still return
// "before" at the second read, or the old page after the file is removed.
TEST(LumoraPageInfo, TheFileIsReadAgainAtEveryCall) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "page_1.json") << R"({"data_pageName": "before"})";
    EXPECT_EQ(LumoraPageInfoJson().parserJson("page_1.json", dir.path().string())->pageName, "before");
    // Opening the stream for output truncates the file, so the new text replaces the old one
    // instead of following it.
    std::ofstream(dir.path() / "page_1.json") << R"({"data_pageName": "after"})";
    EXPECT_EQ(LumoraPageInfoJson().parserJson("page_1.json", dir.path().string())->pageName, "after");
    std::filesystem::remove(dir.path() / "page_1.json");
    EXPECT_EQ(LumoraPageInfoJson().parserJson("page_1.json", dir.path().string())->pageName, "(null)");
}

}  // namespace
