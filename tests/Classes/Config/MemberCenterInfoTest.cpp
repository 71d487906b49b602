/*
 * Checks the member centre and forum parsers against two objects of one shared fixture, then
 * against an empty object to fix the defaults. The member centre record mixes text with typed
 * numbers, and the forum record is text in the fields checked here.
 */
#include <gtest/gtest.h>

#include "Classes/Config/MemberCenterInfoJson.h"
#include "Classes/Config/TiebaInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

// Loaded once, on first use, and then shared by both tests as a const value.
const ns::Value& components() {
    static const ns::Value value = componentFixture("components.json");
    return value;
}

TEST(MemberCenterInfoTest, ReadsEveryKeyWithItsType) {
    auto info = MemberCenterInfoJson().parserJson(components()["memberCentre"]);
    EXPECT_EQ(info->x, "0");
    EXPECT_EQ(info->y, "400");
    EXPECT_EQ(info->z, "3");
    EXPECT_EQ(info->w, "320");
    EXPECT_EQ(info->h, "100");
    EXPECT_EQ(info->autoh, "0");
    EXPECT_EQ(info->moduleType, "5006");
    EXPECT_EQ(info->style_typeID, 2);
    EXPECT_EQ(info->style_infoPic, "banner.png");
    EXPECT_EQ(info->style_navBgColor, "2E5E3E");
    EXPECT_EQ(info->bgType, 1);
    EXPECT_EQ(info->bgPic, "mc_bg.png");
    EXPECT_EQ(info->bgColor, "F5EFE0");
    EXPECT_DOUBLE_EQ(info->bgAlpha, 80);

    // With no keys, numbers fall back to 0 and texts to "(null)", so a missing bgType looks the
    // same as a stored 0.
    auto empty = MemberCenterInfoJson().parserJson(ns::Value(ns::Dictionary{}));
    EXPECT_EQ(empty->style_typeID, 0);
    EXPECT_EQ(empty->bgType, 0);
    EXPECT_EQ(empty->style_navBgColor, "(null)");
    EXPECT_EQ(empty->autoh, "(null)");
}

TEST(TiebaInfoTest, ReadsForumKeysAndLeavesGeometryUnset) {
    auto info = TiebaInfoJson().parserJson(components()["forum"]);
    EXPECT_EQ(info->tiebaId, "12");  // a number becomes its text
    EXPECT_EQ(info->tbPic, "forum_head.png");
    EXPECT_EQ(info->tbName, "茶友会 Tea Friends");
    EXPECT_EQ(info->tbIcon, "forum_icon.png");
    EXPECT_EQ(info->tbColor, "8B5A2B");
    // Geometry keeps its empty default because the parser does not fill it; a key it looked up and
    // missed would give "(null)", as tiebaId does below.
    EXPECT_EQ(info->x, "");
    EXPECT_EQ(info->moduleType, "");

    auto empty = TiebaInfoJson().parserJson(ns::Value(ns::Dictionary{}));
    EXPECT_EQ(empty->tiebaId, "(null)");
    EXPECT_EQ(empty->tbName, "(null)");
}

}  // namespace
