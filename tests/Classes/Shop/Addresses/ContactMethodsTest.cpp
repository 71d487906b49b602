/*
 * Calls the platform's contact methods through AddressService, without a screen, and compares the
 * replies with the rows left in the contacts table. Requests pass through one helper that adds the
 * app id, and another builds the full set of fields for a save. The expected ids and counts rest
 * on the seed's addresses of members 31 and 32.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shop/AddressService.h"
#include "tests/Classes/Shop/Addresses/AddressTestBase.h"

namespace {

// The platform's contact methods: a member reads and changes only his own addresses.
class ContactMethodsTest : public AddressTestBase {
protected:
    // A missing reply fails the expectation but goes on with a default value, so the caller's own
    // checks still run.
    ns::Value call(const std::string& method, ns::Dictionary request) {
        request.set("appId", "100001");
        auto reply = AddressService::call(method, ns::Value(std::move(request)));
        EXPECT_TRUE(reply.has_value());
        return reply.value_or(ns::Value());
    }
    // The id chooses the kind of save: "0" adds an address, while "28" changes that one. No
    // address1 is sent, because the platform derives that text from areaId.
    static ns::Dictionary save(const std::string& id, const std::string& memberId,
                               const std::string& areaId) {
        return {{"id", id},         {"name", "林"},        {"phone", "13800138000"}, {"postalcode", "310013"},
                {"areaId", areaId}, {"address2", "路1号"}, {"isDefault", "1"},       {"memberId", memberId}};
    }
};

TEST_F(ContactMethodsTest, AMemberListsOnlyHisOwnAddressesTheDefaultFirst) {
    const ns::Value reply = call("contacts", {{"memberId", "31"}, {"pageSize", "1000"}, {"currPage", "1"}});
    EXPECT_EQ(reply["count"].intValue(), 3);
    ASSERT_EQ(reply["item"].count(), 3u);
    EXPECT_EQ(reply["item"][0]["id"].description(), "27");
    EXPECT_EQ(reply["item"][0]["isDefault"].intValue(), 1);
    EXPECT_EQ(reply["item"][1]["address1"], ns::Value("上海市浦东新区"));
    EXPECT_EQ(call("contacts", {{"memberId", "32"}})["count"].intValue(), 1);
    // Member 999 gets a failed reply, not a successful one with an empty list.
    EXPECT_FALSE(call("contacts", {{"memberId", "999"}})["retFlag"].boolValue());
}

TEST_F(ContactMethodsTest, AnotherMembersAddressCanNeitherBeChangedNorDeleted) {
    struct Case {
        const char* method;
        ns::Dictionary request;
    } cases[] = {
        {"deleteContact", {{"id", "30"}, {"memberId", "31"}}},
        {"saveOrUpdateContact", save("30", "31", "330106")},
        {"deleteContact", {{"id", "27"}, {"memberId", "13"}}},  // a member of another app
        {"deleteContact", {{"id", "27"}}},
    };
    for (const auto& c : cases) {
        const ns::Value reply = call(c.method, c.request);
        EXPECT_FALSE(reply["retFlag"].boolValue()) << c.method;
        EXPECT_FALSE(reply["retMsg"].description().empty());
    }
    // The tables are read as well, since a failed reply alone would not prove that the rows were
    // left alone.
    EXPECT_EQ(storedContacts(32).size(), 1u);
    EXPECT_EQ(storedContacts(32)[0]["name"], "王待验");
    EXPECT_EQ(storedContacts(31).size(), 3u);
}

TEST_F(ContactMethodsTest, ASaveWritesTheRegionTextAndKeepsOneDefault) {
    ASSERT_TRUE(call("saveOrUpdateContact", save("0", "31", "440305"))["retFlag"].boolValue());
    auto stored = storedContacts(31);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored.back()["address1"], "广东省深圳市南山区");
    EXPECT_EQ(stored.back()["isDefault"], 1);
    // Rows come ordered by id, so the last is the new address and the first is 27, the default
    // until this save took the mark over.
    EXPECT_EQ(stored.front()["isDefault"], 0);

    // A province code stands for a region without districts.
    ASSERT_TRUE(call("saveOrUpdateContact", save("28", "31", "310000"))["retFlag"].boolValue());
    EXPECT_EQ(storedContacts(31)[1]["address1"], "上海市");

    const ns::Value unknown = call("saveOrUpdateContact", save("0", "31", "999999"));
    EXPECT_FALSE(unknown["retFlag"].boolValue());
    EXPECT_EQ(unknown["retMsg"], ns::Value("所在地区无效"));
    // Three seeded addresses and the one added above make four; the refused save adds none.
    EXPECT_EQ(storedContacts(31).size(), 4u);
}

}  // namespace
