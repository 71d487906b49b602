/*
 * Feeds sections of the maps fixture to the two map parsers and compares the records field by
 * field. The pin parser turns an array into a list of pins, while the web map parser turns one
 * object into a single record. The tests share a lazily loaded fixture value that they only read,
 * so they can run in any order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Config/MapProViewInfoJson.h"
#include "Classes/Config/MapViewInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

// The fixture is loaded on the first call and kept until the process ends. Callers get a const
// reference to that one value.
const ns::Value& maps() {
    static const ns::Value value = componentFixture("maps.json");
    return value;
}

TEST(MapViewInfoTest, PinsKeepArrayOrderWithTypedFlagAndLinkRule) {
    auto pins = MapViewInfoJson().parserJson(maps()["pins"]);
    // Stops the test on a wrong count, since the lines below index up to pins[2].
    ASSERT_EQ(pins.size(), 3u);

    EXPECT_EQ(pins[0]->seq, 2);
    EXPECT_EQ(pins[0]->pic, "pin.png");
    EXPECT_EQ(pins[0]->text1, "西湖店");
    EXPECT_EQ(pins[0]->text2, "北山街 32 号");
    EXPECT_EQ(pins[0]->longitude, "120.1496");
    EXPECT_EQ(pins[0]->latitude, "30.2592");
    EXPECT_EQ(pins[0]->rightBtnPic, "go.png");
    EXPECT_EQ(pins[0]->nFlag, 1);
    EXPECT_EQ(pins[0]->nPageid, "1105");  // "nPageId" wins over "nPageid"
    EXPECT_EQ(pins[0]->nPageType, "0");

    EXPECT_EQ(pins[1]->seq, 1);  // 1.8 read as an integer
    EXPECT_EQ(pins[1]->text1, "龙井村店");
    EXPECT_EQ(pins[1]->longitude, "-0.5");
    EXPECT_EQ(pins[1]->latitude, " +0");  // zero is a place like any other
    EXPECT_EQ(pins[1]->nFlag, 1);
    EXPECT_EQ(pins[1]->nPageid, "1107");
    // A key that is absent reads as "(null)", whereas a key holding JSON null reads as empty text,
    // as the third pin's nPageid shows.
    EXPECT_EQ(pins[1]->text2, "(null)");
    EXPECT_EQ(pins[1]->rightBtnPic, "(null)");
    EXPECT_EQ(pins[1]->nPageType, "(null)");

    EXPECT_EQ(pins[2]->text1, "河坊街店");
    EXPECT_EQ(pins[2]->nFlag, 0);     // "true" holds no number
    EXPECT_EQ(pins[2]->nPageid, "");  // present but null
    EXPECT_EQ(pins[2]->pic, "(null)");
}

TEST(MapViewInfoTest, PinsWithoutCoordinatesAreLeftOff) {
    auto pins = MapViewInfoJson().parserJson(maps()["pins"]);
    std::vector<std::string> titles;
    for (const auto& pin : pins) titles.push_back(pin->text1);
    // No coordinates, a missing latitude, a null longitude and a latitude with no number: none of
    // these is put at 0, 0.
    EXPECT_EQ(titles, (std::vector<std::string>{"西湖店", "龙井村店", "河坊街店"}));
}

TEST(MapViewInfoTest, NoArrayGivesNoPins) {
    // An empty array, an object and a default value: all must give an empty list.
    const ns::Value inputs[] = {ns::Value(ns::Array{}), ns::Value(ns::Dictionary{{"seq", "1"}}), ns::Value()};
    for (const ns::Value& input : inputs) EXPECT_TRUE(MapViewInfoJson().parserJson(input).empty());
}

TEST(MapProViewInfoTest, ReadsBaseAndMapAddress) {
    auto info = MapProViewInfoJson().parserJson(maps()["webMap"]);
    EXPECT_EQ(info->x, "0");
    EXPECT_EQ(info->y, "340");
    EXPECT_EQ(info->z, "2");
    EXPECT_EQ(info->w, "320");
    EXPECT_EQ(info->h, "0");
    EXPECT_EQ(info->moduleType, "5008");
    EXPECT_EQ(info->bgType, "1");
    EXPECT_EQ(info->bgColor, "FFFFFF");
    EXPECT_EQ(info->bgPic, "");
    EXPECT_EQ(info->bgAlpha, "100");
    EXPECT_EQ(info->mapURL, "http://maps.example/shops?city=hangzhou&zoom=13");

    // Absent keys give "(null)", which keeps them apart from the empty bgPic above.
    auto missing = MapProViewInfoJson().parserJson(ns::Value(ns::Dictionary{}));
    EXPECT_EQ(missing->mapURL, "(null)");
    EXPECT_EQ(missing->x, "(null)");
}

}  // namespace
