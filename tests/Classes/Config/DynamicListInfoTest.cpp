/*
 * Checks the information, product and RSS list records, which share a base record but differ in a
 * few fixed values. The table kMembers pairs each parser with the values that set it apart, so one
 * test body can run over all three and compare through the base type. The last test then covers
 * the settings only some of them have, which are converted straight from the JSON value instead of
 * through its text. Fields kept as text show "(null)" when absent, while numeric ones are 0 unless
 * the parser fixes them.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/Config/DynamicProductListInfoJson.h"
#include "Classes/Config/DynamicRSSInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

// Read once and shared by the tests, which must leave it unchanged; their own inputs are built as
// separate values.
const ns::Value& lists() {
    static const ns::Value value = componentFixture("lists.json");
    return value;
}

// One member of the list record family with what sets it apart.
struct Member {
    const char* name;
    // The lambdas return a pointer to the derived record, which converts to the shared base, so
    // only base fields can be reached through this.
    std::function<std::shared_ptr<DynamicListInfoBase>(const ns::Value&)> parse;
    float rowLineBgAlphaOfFull;  // read only by the product list
    float text2SizeOfFull;       // fixed 18 for the product list
    // Expected when the item has no keys. A value the parser fixes is the same as for the full
    // item, while one it reads drops to 0.
    float bareRowLineBgAlpha;
    float bareText2Size;
    const char* hasMore;
};

// The entries are positional and follow the order of the struct. The full item has a row line
// alpha of 40 and a second text size of 12.5: the product list reads the alpha but fixes the size
// at 18, and the other two fix the alpha at 100 but read the size.
const Member kMembers[] = {
    {"information", [](const ns::Value& o) { return DynamicInfoListInfoJson().parserJson(o); }, 100, 12.5f,
     100, 0, "1"},
    {"product", [](const ns::Value& o) { return DynamicProductListInfoJson().parserJson(o); }, 40, 18, 0, 18,
     "1"},
    {"rss", [](const ns::Value& o) { return DynamicRSSInfoJson().parserJson(o); }, 100, 12.5f, 100, 0, "0"},
};

TEST(DynamicListInfoTest, EveryMemberReadsTheSharedFields) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        auto info = m.parse(lists()["full"]);
        EXPECT_EQ(info->x, "0");
        EXPECT_EQ(info->y, "255");
        EXPECT_EQ(info->z, "2");
        EXPECT_EQ(info->w, "320");
        EXPECT_EQ(info->h, "0");  // stays the text "0"; the loader fills it
        EXPECT_EQ(info->autoh, "1");
        EXPECT_EQ(info->moduleType, "5004");
        EXPECT_EQ(info->bgType, 1);
        EXPECT_EQ(info->bgPic, "list_bg.png");
        EXPECT_EQ(info->bgColor, "FFFFFF");
        EXPECT_FLOAT_EQ(info->bgAlpha, 90.5f);
        // Measurements are parsed to floats and keep their fraction, whereas the types and bold
        // flags around them are integers.
        EXPECT_FLOAT_EQ(info->rowHeight, 72.5f);
        EXPECT_EQ(info->rowBgType, 2);
        EXPECT_EQ(info->rowBgPic, "row.png");
        EXPECT_EQ(info->rowBgColor, "FAFAFA");
        EXPECT_EQ(info->leftPic, "left.png");
        EXPECT_EQ(info->leftPicWidth, "20");
        EXPECT_EQ(info->leftPicHeight, "21");
        EXPECT_EQ(info->rightPic, "right.png");
        EXPECT_EQ(info->rightPicHeight, "12");
        EXPECT_EQ(info->rightPicWidth, "8");
        EXPECT_FLOAT_EQ(info->rowBgAlpha, 95);
        EXPECT_EQ(info->rowLineBgType, 1);
        EXPECT_FLOAT_EQ(info->rowLineHeight, 1.5f);
        EXPECT_EQ(info->rowLineBgPic, "line.png");
        EXPECT_EQ(info->rowLineColor, "E0D8C8");
        EXPECT_FLOAT_EQ(info->rowLineBgAlpha, m.rowLineBgAlphaOfFull);
        EXPECT_FLOAT_EQ(info->text1Size, 15);
        EXPECT_EQ(info->text1Color, "333333");
        EXPECT_EQ(info->text1Bold, 1);
        EXPECT_FLOAT_EQ(info->text2Size, m.text2SizeOfFull);
        EXPECT_EQ(info->text2Color, "888888");
        EXPECT_EQ(info->text2Bold, 2);        // 2.6 through its text
        EXPECT_EQ(info->hasMore, m.hasMore);  // the file's "hasMore" and "pageSize" are not read
        EXPECT_EQ(info->pageSize, "20");
        EXPECT_EQ(info->interfaces, "101,102");
        EXPECT_EQ(info->itemID, "1105002");
        EXPECT_EQ(info->nFlag, "1");
        EXPECT_EQ(info->nPageid, "1106");
        // ASSERT guards the dereference on the next line, since the item list is an optional.
        ASSERT_TRUE(info->itemArray.has_value());
        EXPECT_EQ(*info->itemArray, lists()["full"]["item"].array());  // elements not parsed
        // Parsing leaves the request dictionary empty; no key of the item goes into it.
        EXPECT_TRUE(info->sendDict.empty());
    }
}

TEST(DynamicListInfoTest, BareItemGivesDefaultsAndFixedValues) {
    // An object without the keys, a list and a text must all give the same record, so the parsers
    // need no check of the input's kind by their caller.
    const ns::Value inputs[] = {lists()["bare"], ns::Value(ns::Array{}), ns::Value("not an object")};
    for (const Member& m : kMembers) {
        for (const ns::Value& input : inputs) {
            SCOPED_TRACE(std::string(m.name) + " " + input.description());
            auto info = m.parse(input);
            EXPECT_EQ(info->x, "(null)");
            EXPECT_EQ(info->bgColor, "(null)");
            EXPECT_EQ(info->rowLineColor, "(null)");
            EXPECT_EQ(info->interfaces, "(null)");
            EXPECT_EQ(info->nFlag, "(null)");
            EXPECT_EQ(info->nPageid, "(null)");
            EXPECT_EQ(info->bgType, 0);
            EXPECT_FLOAT_EQ(info->rowHeight, 0);
            EXPECT_EQ(info->text1Bold, 0);
            EXPECT_FLOAT_EQ(info->rowLineBgAlpha, m.bareRowLineBgAlpha);
            EXPECT_FLOAT_EQ(info->text2Size, m.bareText2Size);
            EXPECT_EQ(info->hasMore, m.hasMore);
            EXPECT_EQ(info->pageSize, "20");
            // Without an "item" key the list is unset, which is not the same as the empty list
            // that "item": [] gives.
            EXPECT_FALSE(info->itemArray.has_value());
        }
    }
}

TEST(DynamicListInfoTest, LinkKeyAndItemListRules) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        // Two wrong-looking values in one item: an empty link id that is still used, and an "item"
        // of the wrong kind that leaves the list unset.
        auto present = m.parse(lists()["linkPresentEmpty"]);
        EXPECT_EQ(present->nPageid, "");               // a present "nPageId" wins even when empty
        EXPECT_FALSE(present->itemArray.has_value());  // "item" is an object
        auto emptyItems = m.parse(lists()["emptyItems"]);
        ASSERT_TRUE(emptyItems->itemArray.has_value());
        EXPECT_TRUE(emptyItems->itemArray->empty());
    }
}

TEST(DynamicListInfoTest, PictureSettingsReadTheValueItself) {
    auto info = DynamicInfoListInfoJson().parserJson(lists()["full"]);
    auto product = DynamicProductListInfoJson().parserJson(lists()["full"]);
    auto rss = DynamicRSSInfoJson().parserJson(lists()["full"]);
    EXPECT_EQ(info->picPosition, 2);
    EXPECT_EQ(product->showSearchBar, 1);  // 1.9 drops its fraction
    EXPECT_EQ(rss->codeType, "GBK");
    // Both records derive from the picture list base, and the casts give the braced list a single
    // element type. The raw pointers stay valid because info and product live until the end of the
    // test.
    for (const DynamicPicListInfoBase* r : {static_cast<const DynamicPicListInfoBase*>(info.get()),
                                            static_cast<const DynamicPicListInfoBase*>(product.get())}) {
        EXPECT_EQ(r->galleryTextColor, "FFFFFF");
        EXPECT_EQ(r->galleryTextSize, "14");
        EXPECT_TRUE(r->galleryTextBold);
        EXPECT_EQ(r->titleBgType, 1);
        EXPECT_EQ(r->titleBgColor, "000000");
        EXPECT_EQ(r->titleBgPic, "title.png");
        EXPECT_FLOAT_EQ(r->titleBgAlpha, 50.5f);
        EXPECT_EQ(r->picStyle, 1);
        EXPECT_EQ(r->picHeight, 120);
        EXPECT_EQ(r->titlePosition, 1);
    }

    // One raw value with its expected reading as an integer and as a boolean; the two can
    // disagree, as "true" gives 0 but also true.
    struct Case {
        ns::Value value;
        int64_t integer;
        bool boolean;
    };
    // Text is read from its leading number, so " -2x" skips the space, stops at the x and gives
    // -2, which counts as true. The value 3000000000 is above 2147483647, the largest 32-bit
    // signed integer, so it shows that the integers are 64 bits wide.
    const Case cases[] = {
        {ns::Value("1"), 1, true},
        {ns::Value(1), 1, true},
        {ns::Value(true), 1, true},
        {ns::Value("true"), 0, true},
        {ns::Value("false"), 0, false},
        {ns::Value(0), 0, false},
        {ns::Value(), 0, false},
        {ns::Value(" -2x"), -2, true},
        {ns::Value(3000000000LL), 3000000000LL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.description());
        ns::Value item(ns::Dictionary{});
        // The missing case is made by leaving the keys out, which is how a file would show it.
        if (!c.value.isMissing()) {
            item.set("style_picPosition", c.value);
            item.set("style_showSearchBar", c.value);
            item.set("style_galleryTextBold", c.value);
        }
        auto i = DynamicInfoListInfoJson().parserJson(item);
        auto p = DynamicProductListInfoJson().parserJson(item);
        EXPECT_EQ(i->picPosition, c.integer);
        EXPECT_EQ(p->showSearchBar, c.integer);
        EXPECT_EQ(i->galleryTextBold, c.boolean);
        EXPECT_EQ(p->galleryTextBold, c.boolean);
    }
}

}  // namespace
