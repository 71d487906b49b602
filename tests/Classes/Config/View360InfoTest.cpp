/*
 * Checks three component parsers against entries of one shared JSON fixture: the rotating picture
 * view, the panorama view and the search bar. Each test compares a full entry field by field and
 * then parses empty or wrongly typed input to fix the defaults. Layout values stay texts, while
 * some search bar fields become numbers.
 */
#include <gtest/gtest.h>

#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Config/View360InfoJson.h"
#include "Classes/Config/View720ItemInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

const ns::Value& components() {
    // Read once on first use and then shared by the tests, which only read from it.
    static const ns::Value value = componentFixture("components.json");
    return value;
}

TEST(View360InfoTest, FramesComeFromItemArrayOnly) {
    auto info = View360InfoJson().parserJson(components()["view360"]);
    EXPECT_EQ(info->x, "40");
    EXPECT_EQ(info->w, "240");
    EXPECT_EQ(info->h, "200");
    EXPECT_EQ(info->moduleType, "12");
    EXPECT_EQ(info->bgAlpha, "50");
    ASSERT_EQ(info->itemArray.size(), 3u);
    EXPECT_EQ(info->itemArray[0]["pic"].description(), "front.png");
    EXPECT_EQ(info->itemArray[2]["pic"].description(), "back.png");

    // Here a list that is absent or has the wrong type, such as the text "x", becomes an empty
    // array; the search bar below reports the same situation as no value.
    EXPECT_TRUE(View360InfoJson().parserJson(components()["view360UnderItem"])->itemArray.empty());
    EXPECT_TRUE(
        View360InfoJson().parserJson(ns::Value(ns::Dictionary{{"itemArray", "x"}}))->itemArray.empty());
}

TEST(View720ItemInfoTest, ReadsPanoramaPicture) {
    auto info = View720ItemInfoJson().parserJson(components()["view720"], "/client/dir");
    EXPECT_EQ(info->y, "210");
    // Sizes are passed on as written, so even a negative height stays a text and is not clamped.
    EXPECT_EQ(info->h, "-20");
    EXPECT_EQ(info->moduleType, "13");
    EXPECT_EQ(info->bgType, "2");
    EXPECT_EQ(info->bgPic, "pano_bg.png");
    // The picture keeps its bare name; the directory given as second argument is not put in front
    // of it.
    EXPECT_EQ(info->pic, "pano.png");
    EXPECT_EQ(View720ItemInfoJson().parserJson(ns::Value(ns::Dictionary{}), "")->pic, "(null)");
}

TEST(SearchBarInfoTest, ReadsSearchStyleAndKeepsSourceList) {
    const ns::Value& item = components()["searchBar"];
    auto info = SearchBarInfoJson().parserJson(item);
    EXPECT_EQ(info->x, "0");
    EXPECT_EQ(info->h, "44");
    EXPECT_EQ(info->moduleType, "5007");
    EXPECT_EQ(info->bgType, "1");
    EXPECT_EQ(info->bgColor, "2E5E3E");
    EXPECT_EQ(info->style_serchBgType, 1);
    EXPECT_EQ(info->style_serchBgColor, "FFFFFF");
    EXPECT_EQ(info->style_serchBgPic, "search.png");
    EXPECT_DOUBLE_EQ(info->style_serchBgAlpha, 90.5);
    EXPECT_EQ(info->searchType, 2);
    ASSERT_TRUE(info->sourceArray.has_value());
    EXPECT_EQ(*info->sourceArray, item["source"].array());  // sent on unchanged: numbers stay numbers
    // The type has to equal the number 2, which a conversion of the list to texts would break.
    EXPECT_EQ((*info->sourceArray)[1]["type"], ns::Value(2));

    // A source that is not a list leaves the optional unset, just as a missing one does.
    auto objectSource = SearchBarInfoJson().parserJson(components()["searchBarSourceObject"]);
    EXPECT_FALSE(objectSource->sourceArray.has_value());
    auto empty = SearchBarInfoJson().parserJson(ns::Value(ns::Dictionary{}));
    EXPECT_FALSE(empty->sourceArray.has_value());
    EXPECT_EQ(empty->searchType, 0);
    EXPECT_EQ(empty->style_serchBgColor, "(null)");
}

}  // namespace
