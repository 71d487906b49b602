/*
 * Checks the parsers of the web view, long text, picture text and two menu components, using
 * entries of a shared JSON fixture. Each parser takes one component's value and returns a record
 * whose common layout fields are texts, while its own style fields may be numbers. Besides
 * complete entries, the tests pass empty objects and odd value types to settle what missing keys
 * and conversions give: "(null)" for texts and zero for numbers.
 */
#include <gtest/gtest.h>

#include "Classes/Config/DropMenuViewInfoJson.h"
#include "Classes/Config/MoreTextInfoJson.h"
#include "Classes/Config/PicTextViewInfoJson.h"
#include "Classes/Config/RoundMenuViewInfoJson.h"
#include "Classes/Config/WebViewInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

const ns::Value& components() {
    static const ns::Value value = componentFixture("components.json");
    return value;
}

TEST(WebViewInfoTest, ReadsBarKeysIntoNavFields) {
    auto info = WebViewInfoJson().parserJson(components()["webView"]);
    EXPECT_EQ(info->x, "0");
    EXPECT_EQ(info->y, "340");
    EXPECT_EQ(info->z, "4");
    EXPECT_EQ(info->w, "320");
    EXPECT_EQ(info->h, "160");
    EXPECT_EQ(info->moduleType, "15");
    EXPECT_EQ(info->bgType, "0");
    // An empty text in the configuration stays empty; only a missing key would read "(null)".
    EXPECT_EQ(info->bgColor, "");
    EXPECT_EQ(info->bgPic, "web_bg.png");
    EXPECT_EQ(info->bgAlpha, "100");
    // The bar's type and opacity are numbers, whereas bgType and bgAlpha above remain texts.
    EXPECT_EQ(info->navBgType, 2);
    EXPECT_EQ(info->navBgColor, "2E5E3E");
    EXPECT_EQ(info->navBgPic, "bar.png");
    EXPECT_DOUBLE_EQ(info->navBgAlpha, 75.5);
    EXPECT_EQ(info->showNavFlag, 1);
    EXPECT_EQ(info->url, "www.example.org/blog");
    EXPECT_EQ(info->prePagePic, "prev.png");
    EXPECT_EQ(info->nextPagePic, "next.png");
    EXPECT_EQ(info->refPagePic, "reload.png");
    EXPECT_EQ(info->gesture, "1");
}

// The flag is read as an integer from whatever type the configuration holds: 2.9 is cut to 2, true
// counts as 1, and a text without leading digits such as "yes" gives 0.
TEST(WebViewInfoTest, ShowNavFlagReadings) {
    struct Case {
        ns::Value value;
        int32_t flag;
    };
    const Case cases[] = {{ns::Value(1), 1},    {ns::Value("1"), 1},   {ns::Value(), 0},   {ns::Value(""), 0},
                          {ns::Value(true), 1}, {ns::Value("yes"), 0}, {ns::Value(2.9), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.description());
        ns::Value item(ns::Dictionary{});
        // For the missing value the key is left out altogether, so this case tests an absent key
        // and not a stored placeholder.
        if (!c.value.isMissing()) item.set("style_showNavFlag", c.value);
        EXPECT_EQ(WebViewInfoJson().parserJson(item)->showNavFlag, c.flag);
    }
    auto empty = WebViewInfoJson().parserJson(ns::Value(ns::Dictionary{}));
    EXPECT_EQ(empty->url, "(null)");
    EXPECT_EQ(empty->navBgType, 0);
    EXPECT_DOUBLE_EQ(empty->navBgAlpha, 0);
}

TEST(MoreTextInfoTest, ReadsTypedFieldsAndAlwaysLeavesAutohOff) {
    auto info = MoreTextInfoJson().parserJson(components()["longText"]);
    EXPECT_EQ(info->x, "10");
    EXPECT_EQ(info->y, "180");
    EXPECT_EQ(info->z, "3");
    EXPECT_EQ(info->w, "300");
    EXPECT_EQ(info->h, "150");
    EXPECT_EQ(info->moduleType, "4");
    EXPECT_EQ(info->bgType, "2");
    EXPECT_EQ(info->bgColor, "FFFFFF");
    EXPECT_EQ(info->bgPic, "paper.png");
    EXPECT_EQ(info->bgAlpha, "90");
    EXPECT_EQ(info->textColor, "5A4636");
    EXPECT_DOUBLE_EQ(info->textSize, 15.5);
    EXPECT_EQ(info->text, "茶语 Tea\nsecond line");
    // The fraction is cut off, not rounded: 1.7 gives 1, where rounding would give 2.
    EXPECT_EQ(info->textAlign, 1);  // 1.7
    EXPECT_EQ(info->textBold, 1);
    EXPECT_FALSE(info->autoh);  // whatever "sys_autoh" says

    auto empty = MoreTextInfoJson().parserJson(ns::Value(ns::Dictionary{}));
    EXPECT_EQ(empty->text, "(null)");
    EXPECT_EQ(empty->textColor, "(null)");
    EXPECT_DOUBLE_EQ(empty->textSize, 0);
    EXPECT_EQ(empty->textAlign, 0);
}

TEST(PicTextViewInfoTest, TextRecordsReadDataText) {
    auto picText = PicTextViewInfoJson().parserJson(components()["picText"]);
    EXPECT_EQ(picText->text, "<p><b>一杯好茶</b> A good cup</p>");
    EXPECT_EQ(picText->y, "50");
    EXPECT_EQ(picText->moduleType, "14");
    EXPECT_EQ(picText->bgColor, "FFFFFF");

    // Both menu parsers read the same entry, so their common fields have to agree. Pointers to the
    // shared base type let one loop check them; the text belongs to the derived records and is
    // compared separately.
    const ns::Value& menu = components()["dropMenu"];
    auto drop = DropMenuViewInfoJson().parserJson(menu);
    auto round = RoundMenuViewInfoJson().parserJson(menu);
    for (const CommonItemInfo* info :
         {static_cast<const CommonItemInfo*>(drop.get()), static_cast<const CommonItemInfo*>(round.get())}) {
        EXPECT_EQ(info->x, "1");
        EXPECT_EQ(info->y, "2");
        EXPECT_EQ(info->z, "3");
        EXPECT_EQ(info->w, "4");
        EXPECT_EQ(info->h, "5");
        EXPECT_EQ(info->bgColor, "AAAAAA");
        EXPECT_EQ(info->bgAlpha, "10");
    }
    EXPECT_EQ(drop->text, "菜单 Menu");
    EXPECT_EQ(round->text, "菜单 Menu");
    EXPECT_EQ(PicTextViewInfoJson().parserJson(ns::Value(ns::Dictionary{}))->text, "(null)");
    // A value that is not a dictionary is treated like one without keys, so parsing still returns
    // a record.
    EXPECT_EQ(RoundMenuViewInfoJson().parserJson(ns::Value("junk"))->text, "(null)");
}

}  // namespace
