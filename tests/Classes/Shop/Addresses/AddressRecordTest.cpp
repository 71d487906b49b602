/*
 * Checks how AddressRecord turns a contacts row into a record of texts, a reply into a list of
 * records, and a record into its address line and default mark. Each test writes its input as JSON
 * text, parses it through the one helper and compares the result, so no server, screen or state
 * shared between tests is involved.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/ZRJSON.h"
#include "Classes/Shop/AddressRecord.h"

namespace {

ns::Value json(const std::string& text) {
    return JSONValue(text).value();
}

TEST(AddressRecordTest, ARecordHoldsTheEightKeysAsTextsAndNothingElse) {
    const ns::Value row = json(
        R"({"id":27,"name":"林小茶","phone":"13800138000","areaId":330106,"address1":"浙江省杭州市西湖区",)"
        R"("address2":null,"isDefault":1,"note":"dropped","address":"dropped too"})");
    const ns::Value record = AddressRecord::fromContactsRow(row);
    ASSERT_TRUE(record.isDictionary());
    // The size shuts out a ninth key under a name the checks below do not try.
    EXPECT_EQ(record.dictionary().size(), 8u);
    EXPECT_EQ(record["id"], ns::Value("27"));
    EXPECT_EQ(record["areaId"], ns::Value("330106"));
    EXPECT_EQ(record["isDefault"], ns::Value("1"));
    // A null and a missing key both become the empty text, never "(null)".
    EXPECT_EQ(record["address2"], ns::Value(""));
    EXPECT_EQ(record["postalcode"], ns::Value(""));
    EXPECT_FALSE(record.contains("note"));
    EXPECT_FALSE(record.contains("address"));
}

TEST(AddressRecordTest, ARepliesItemsBecomeRecordsInOrderAndAnythingElseGivesNone) {
    EXPECT_EQ(AddressRecord::fromContactsReply(json(R"({"item":[{"id":"2"},{"id":"1"}]})")).size(), 2u);
    EXPECT_EQ(AddressRecord::fromContactsReply(json(R"({"item":[{"id":"2"},{"id":"1"}]})"))[1]["id"],
              ns::Value("1"));
    // A lone dictionary under "item" is not wrapped into a list of one; it gives an empty list,
    // just as a reply without "item" does.
    EXPECT_TRUE(AddressRecord::fromContactsReply(json(R"({"item":{"id":"2"}})")).empty());
    EXPECT_TRUE(AddressRecord::fromContactsReply(json(R"({"count":3})")).empty());
}

// The whole "address" counts only when both parts are empty once their ideographic spaces are
// gone: in the fifth case each part is a single such space, so the text falls back to "整段".
TEST(AddressRecordTest, AddressTextJoinsTheRegionAndStreetWithoutIdeographicSpaces) {
    struct Case {
        const char* record;
        const char* text;
    } cases[] = {
        {R"({"address1":"浙江省　杭州市","address2":"龙井路　18号"})", "浙江省杭州市龙井路18号"},
        {R"({"address1":"北京市朝阳区","address2":""})", "北京市朝阳区"},
        {R"({"address1":"","address2":"","address":"整段地址"})", "整段地址"},
        {R"({"address":"只有整段"})", "只有整段"},
        {R"({"address1":"　","address2":"　","address":"整段"})", "整段"},
        {R"({})", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressRecord::addressText(json(c.record)), c.text) << c.record;
}

// The mark may come as a text or a number, and "2" counts as well as "1". An empty text and a
// missing key both read as not default.
TEST(AddressRecordTest, OnlyANonZeroNumberMarksTheDefault) {
    struct Case {
        const char* record;
        bool isDefault;
    } cases[] = {{R"({"isDefault":"1"})", true}, {R"({"isDefault":"2"})", true},
                 {R"({"isDefault":1})", true},   {R"({"isDefault":"0"})", false},
                 {R"({"isDefault":""})", false}, {R"({})", false}};
    for (const auto& c : cases) EXPECT_EQ(AddressRecord::isDefault(json(c.record)), c.isDefault) << c.record;
}

}  // namespace
