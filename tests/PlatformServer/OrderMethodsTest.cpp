/*
 * Calls the shop-order methods over HTTP and checks their replies against the seeded rows, the
 * order table and one another. The helpers fill in whole requests, so a test names just the values
 * it varies; status() reads the table directly, while logs() goes through the service. The reading
 * tests compare exact ids, counts and rows, and so depend on the seed data. The handling tests
 * move an order on (0 unconfirmed, 1 confirmed, 2 shipped, -1 cancelled) and then look for the
 * effect in the order, its log, the list and the group's count. Their calls build on each other
 * and must keep their order.
 */
#include <regex>

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// The shop-order methods of business.ws on a fresh server (seed: app 100001 of user 7, groups 301 to
// 303; group 301 holds orders 1001 to 1014, newest first).
class OrderMethodsTest : public ServerFixture {
protected:
    // Hides the inherited call() that also takes the service, so the base version has to be named
    // explicitly inside.
    json call(const std::string& method, const json& request) {
        return ServerFixture::call("business.ws", method, request);
    }

    // The page size is fixed at 10, which splits the 14 orders of group 301 into pages of 10 and
    // 4. Group and status go out as texts, the paging as numbers.
    json list(const std::string& status, const std::string& number, int page,
              const std::string& group = "301") {
        return call("ordersList", {{"currPage", page},
                                   {"pageSize", 10},
                                   {"groupId", group},
                                   {"status", status},
                                   {"number", number}});
    }

    // A handling request as the order screen sends it: eight texts.
    json handle(const std::string& id, const std::string& status, const std::string& logId = "",
                const std::string& logNum = "", const std::string& reason = "",
                const std::string& memberId = "7", const std::string& groupId = "301") {
        // The defaults are the right user and group, so an ordinary step needs only the order and
        // its new status. The memberId here is the platform user who handles the order, whereas
        // the order method expects the buyer under that name.
        return call("handleOrder", {{"id", id},
                                    {"memberId", memberId},
                                    {"groupId", groupId},
                                    {"status", status},
                                    {"reason", reason},
                                    {"logId", logId},
                                    {"logNum", logNum},
                                    {"retMsg", "确认订单"}});
    }

    // Goes past the service, so a wrong reply can't hide what was stored. The order must exist,
    // because the first row is read without a check.
    long long status(long long id) {
        return server.database().query("SELECT status FROM shop_orders WHERE id = ?", {id})[0]["status"];
    }
    // Asks for up to 100 entries, so the length of the item list is the number of steps for the
    // orders used here.
    json logs(const std::string& id) {
        return call("orderLog", {{"id", id}, {"currPage", 1}, {"pageSize", 100}});
    }

    // Keeps the order of the reply, so comparing the result checks the sorting as well as the
    // selection.
    static std::vector<long long> ids(const json& reply) {
        std::vector<long long> out;
        for (const auto& row : reply["item"]) out.push_back(row["id"]);
        return out;
    }
};

TEST_F(OrderMethodsTest, GroupsOfAnAppCountTheOrdersThatWaitForTheMaker) {
    for (const json& appId : {json("100001"), json(100001)}) {
        json reply = call("orderGroupList", {{"appId", appId}});
        EXPECT_EQ(reply["retFlag"], 1);
        ASSERT_EQ(reply["item"].size(), 3u);
        std::vector<std::pair<long long, long long>> counts;
        for (const auto& group : reply["item"]) counts.emplace_back(group["id"], group["notHandleCount"]);
        // Orders of status 0 and 1 count as waiting: group 301 has three of each, which makes 6. A
        // group without waiting orders is still listed, with 0.
        EXPECT_EQ(counts, (std::vector<std::pair<long long, long long>>{{301, 6}, {302, 2}, {303, 0}}));
        EXPECT_EQ(reply["item"][0]["name"], "茶叶订单");
    }
    // An unknown app is a refusal with a message, not an empty list of groups.
    json unknown = call("orderGroupList", {{"appId", "999"}});
    EXPECT_EQ(unknown["retFlag"], 0);
    EXPECT_FALSE(unknown["retMsg"].get<std::string>().empty());
    EXPECT_FALSE(unknown.contains("item"));
}

TEST_F(OrderMethodsTest, OrderListPagesFiltersByStatusAndSearchesTheNumber) {
    struct Case {
        std::string status, number;
        int page;
        long long count;
        std::vector<long long> ids;
    };
    // Status -2 selects every status, and the number may match in any part: 0007 is an ending,
    // 2026120 a beginning. Both filters apply together, so status 1 with 0007 finds nothing,
    // because order 1007 has status 2. The count covers all pages: page 3 is empty and still
    // reports 14.
    const std::vector<Case> cases = {
        {"-2", "", 1, 14, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}},
        {"-2", "", 2, 14, {1011, 1012, 1013, 1014}},
        {"-2", "", 3, 14, {}},
        {"0", "", 1, 3, {1001, 1002, 1008}},
        {"-1", "", 1, 2, {1006, 1013}},
        {"4", "", 1, 2, {1005, 1010}},
        {"-2", "0007", 1, 1, {1007}},
        {"2", "2026120", 1, 2, {1007, 1011}},
        {"1", "0007", 1, 0, {}},
    };
    for (const auto& c : cases) {
        json reply = list(c.status, c.number, c.page);
        EXPECT_EQ(reply["retFlag"], 1);
        EXPECT_EQ(reply["count"], c.count) << c.status << " " << c.number;
        EXPECT_EQ(ids(reply), c.ids) << c.status << " " << c.number << " page " << c.page;
    }

    // The per-status counts are the group's, whatever the filter and search.
    json filtered = list("3", "0012", 1);
    // The six real statuses add up to the entry for -2: 2 + 3 + 3 + 2 + 2 + 2 = 14.
    std::vector<std::pair<int, int>> counts;
    for (const auto& n : filtered["numItem"]) counts.emplace_back(n["status"], n["number"]);
    EXPECT_EQ(counts,
              (std::vector<std::pair<int, int>>{{-2, 14}, {-1, 2}, {0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 2}}));

    // The whole object is compared, so an extra member or a changed type fails too. The status is
    // a number, while the price is a text with two decimals.
    json first = list("-2", "0001", 1)["item"][0];
    EXPECT_EQ(first, (json{{"id", 1001},
                           {"number", "202612140001"},
                           {"status", 0},
                           {"contactName", "林小雨"},
                           {"contactPhone", "13800000021"},
                           {"create", "2026-12-14 10:20:00"},
                           {"totalPrice", "489.00"},
                           {"type", 2},
                           {"memberId", 21}}));
    // An order without a contact gives empty texts, not null or missing members.
    json noContact = list("-2", "0008", 1)["item"][0];
    EXPECT_EQ(noContact["contactName"], "");
    EXPECT_EQ(noContact["contactPhone"], "");

    // An unknown group, a status outside the known values and one that is no number are each
    // refused, not answered with an empty list.
    for (const json& bad : {json{{"groupId", "999"}}, json{{"groupId", "301"}, {"status", "7"}},
                            json{{"groupId", "301"}, {"status", "all"}}}) {
        json reply = call("ordersList", bad);
        EXPECT_EQ(reply["retFlag"], 0) << bad.dump();
        EXPECT_FALSE(reply["retMsg"].get<std::string>().empty());
    }
}

TEST_F(OrderMethodsTest, AnOrderShowsItsLinesContactAndTrackingToItsAppAndBuyer) {
    json reply = call("order", {{"appId", "100001"}, {"memberId", "21"}, {"id", "1001"}});
    EXPECT_EQ(reply["retFlag"], 1);
    EXPECT_EQ(reply["orderNumber"], "202612140001");
    EXPECT_EQ(reply["status"], 0);
    EXPECT_EQ(reply["type"], 2);
    EXPECT_EQ(reply["contact"],
              (json{{"name", "林小雨"}, {"address", "杭州市西湖区龙井路1号"}, {"phone", "13800000021"}}));
    EXPECT_EQ(reply["clinchTime"], "2026-12-14 10:20:00");
    EXPECT_EQ(reply["msg"], "请尽快发货");
    EXPECT_EQ(reply["reason"], "");
    // Three lines hold six pieces, three of them on the last line: quantities are added up, not
    // lines.
    EXPECT_EQ(reply["totalNumber"], 6);
    EXPECT_EQ(reply["totalPrice"], "489.00");
    // Nothing has been shipped yet, so there is no tracking address.
    EXPECT_EQ(reply["logisticUrl"], "");
    ASSERT_EQ(reply["item"].size(), 3u);
    EXPECT_EQ(reply["item"][2]["title"], "福鼎白茶 100g");
    EXPECT_EQ(reply["item"][2]["number"], 3);
    EXPECT_EQ(reply["item"][2]["price"], "45.00");
    // The pictures are served.
    const std::string picture = reply["item"][0]["picPath"];
    ASSERT_EQ(picture.rfind(server.baseUrl(), 0), 0u);
    // The base URL is cut off with its final slash, which is put back here to form the path for
    // the client.
    auto file = client->Get(("/" + picture.substr(server.baseUrl().size())).c_str());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body.substr(1, 3), "PNG");

    // A shipped order has its tracking page; one without a tracking number has none.
    json shipped = call("order", {{"appId", "100001"}, {"memberId", 21}, {"id", 1007}});
    EXPECT_EQ(shipped["logId"], "yuantong");
    EXPECT_EQ(shipped["logNum"], "YT2000000007");
    const std::string url = shipped["logisticUrl"];
    ASSERT_EQ(url.rfind(server.baseUrl(), 0), 0u);
    auto page = client->Get(("/" + url.substr(server.baseUrl().size())).c_str());
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("YT2000000007"), std::string::npos);
    json untracked = call("order", {{"appId", "100001"}, {"memberId", "22"}, {"id", "1011"}});
    EXPECT_EQ(untracked["logId"], "ems");
    EXPECT_EQ(untracked["logisticUrl"], "");
    // An order without lines still has the member, as an empty array.
    EXPECT_EQ(call("order", {{"appId", "100001"}, {"memberId", "22"}, {"id", "1023"}})["item"],
              json::array());

    // The first three each spoil the good request for order 1001 in one place: another app,
    // another buyer, no buyer at all. The last names an order that doesn't exist.
    for (const json& bad : {json{{"appId", "100002"}, {"memberId", "21"}, {"id", "1001"}},
                            json{{"appId", "100001"}, {"memberId", "22"}, {"id", "1001"}},
                            json{{"appId", "100001"}, {"id", "1001"}},
                            json{{"appId", "100001"}, {"memberId", "24"}, {"id", "1031"}},
                            json{{"appId", "100001"}, {"memberId", "21"}, {"id", "4242"}}}) {
        json refused = call("order", bad);
        EXPECT_EQ(refused["retFlag"], 0) << bad.dump();
        // A refusal must not carry the order's data along with its message.
        EXPECT_FALSE(refused.contains("orderNumber")) << bad.dump();
    }
}

TEST_F(OrderMethodsTest, TheHandlingLogPagesOldestFirst) {
    // Eleven entries at ten to a page leave one for the second page, and that one is the latest.
    json first = call("orderLog", {{"id", "1003"}, {"currPage", 1}, {"pageSize", 10}});
    EXPECT_EQ(first["count"], 11);
    ASSERT_EQ(first["item"].size(), 10u);
    EXPECT_EQ(first["item"][0], (json{{"userName", "王芳"},
                                      {"create", "2026-12-12 09:00:00"},
                                      {"ordersStatus", 4},
                                      {"note", "买家下单"}}));
    // A step recorded without a note has null here, not an empty text.
    EXPECT_TRUE(first["item"][7]["note"].is_null());
    json second = call("orderLog", {{"id", 1003}, {"currPage", 2}, {"pageSize", 10}});
    ASSERT_EQ(second["item"].size(), 1u);
    EXPECT_EQ(second["item"][0]["create"], "2026-12-14 12:00:00");
    EXPECT_EQ(call("orderLog", {{"id", "4242"}})["retFlag"], 0);
}

TEST_F(OrderMethodsTest, PagedMethodsRefuseAPageOutOfRange) {
    // The three pages fail for different reasons: a number whose row offset would overflow a long
    // long, a size of zero, and a floating-point value far beyond the integer range.
    for (const json& paging : {json{{"currPage", 9223372036854775807LL}, {"pageSize", 100}},
                               json{{"currPage", 1}, {"pageSize", 0}}, json{{"currPage", 1e300}}}) {
        SCOPED_TRACE(paging.dump());
        json orders = {{"groupId", "301"}, {"status", "-2"}, {"number", ""}};
        json log = {{"id", "1003"}};
        // The rest of each request is valid, so the paging merged in here is the only possible
        // cause of the refusal.
        orders.update(paging);
        log.update(paging);
        for (const auto& [method, request] : {std::pair{"ordersList", orders}, {"orderLog", log}}) {
            json reply = call(method, request);
            EXPECT_EQ(reply["retFlag"], 0) << method;
            EXPECT_FALSE(reply.contains("item")) << method;
        }
    }
}

TEST_F(OrderMethodsTest, HandlingMovesTheOrderOnAndLogsTheStep) {
    json confirmed = handle("1001", "1");
    EXPECT_EQ(confirmed["retFlag"], 1);
    EXPECT_EQ(status(1001), 1);
    // The blanks around the tracking number are removed before it is stored, as the order shows
    // further down.
    json shipped = handle("1001", "2", "shunfeng", " SF123 ");
    EXPECT_EQ(shipped["retFlag"], 1);
    json order = call("order", {{"appId", "100001"}, {"memberId", "21"}, {"id", "1001"}});
    EXPECT_EQ(order["status"], 2);
    EXPECT_EQ(order["logId"], "shunfeng");
    EXPECT_EQ(order["logNum"], "SF123");
    EXPECT_NE(order["logisticUrl"], "");
    // Order 1005 has status 4 and may be cancelled as well. The reason loses its outer blanks and
    // line break but keeps the blank in the middle.
    EXPECT_EQ(handle("1005", "-1", "", "", "  缺货 请见谅\n")["retFlag"], 1);
    EXPECT_EQ(call("order", {{"appId", "100001"}, {"memberId", "22"}, {"id", "1005"}})["reason"],
              "缺货 请见谅");
    EXPECT_EQ(handle("1008", "-1")["retFlag"], 1) << "an unconfirmed order, without a reason";

    // One entry comes from the seed, and the confirmation and the shipping add one each.
    json log = logs("1001");
    ASSERT_EQ(log["count"], 3);
    const std::regex time(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    // The index serves twice: entry 1 is the step to status 1, entry 2 the step to status 2. Entry
    // 0 is the seeded one.
    for (int i : {1, 2}) {
        EXPECT_EQ(log["item"][i]["userName"], "chayu_maker");
        EXPECT_TRUE(std::regex_match(log["item"][i]["create"].get<std::string>(), time));
        EXPECT_EQ(log["item"][i]["ordersStatus"], i);
    }
    EXPECT_NE(log["item"][2]["note"].get<std::string>().find("SF123"), std::string::npos);
    // The log runs oldest first, so the step just taken is at the back.
    EXPECT_EQ(logs("1005")["item"].back()["ordersStatus"], -1);

    // 1001 shipped and 1008 cancelled no longer wait for the maker.
    EXPECT_EQ(call("orderGroupList", {{"appId", "100001"}})["item"][0]["notHandleCount"], 4);
    // Orders 1007 and 1011 were already shipped; 1001 joins them.
    EXPECT_EQ(list("2", "", 1)["count"], 3);
}

TEST_F(OrderMethodsTest, HandlingIsRefusedForAnotherUserAWrongGroupOrAStepTheStatusDoesNotAllow) {
    struct Case {
        const char* what;
        std::string id, status, logId, logNum, memberId, groupId;
    };
    // Each case breaks one rule and keeps the rest valid. The starting statuses matter: 1001 is
    // unconfirmed, 1004 confirmed and 1007 shipped. A tracking number made of blanks counts as
    // missing.
    const std::vector<Case> cases = {
        {"another platform user", "1001", "1", "", "", "8", "301"},
        {"no platform user", "1001", "1", "", "", "", "301"},
        {"another group", "1001", "1", "", "", "7", "302"},
        {"unknown order", "4242", "1", "", "", "7", "301"},
        {"confirming a confirmed order", "1004", "1", "", "", "7", "301"},
        {"shipping an unconfirmed order", "1001", "2", "shunfeng", "SF1", "7", "301"},
        {"shipping without a tracking number", "1004", "2", "shunfeng", "  ", "7", "301"},
        {"shipping without a courier", "1004", "2", "", "SF1", "7", "301"},
        {"cancelling a confirmed order", "1004", "-1", "", "", "7", "301"},
        {"cancelling a shipped order", "1007", "-1", "", "", "7", "301"},
        {"completing from the client", "1007", "3", "", "", "7", "301"},
        {"no status", "1001", "", "", "", "7", "301"},
    };
    for (const auto& c : cases) {
        // Order 4242 has no row and no log to read, so placeholders are used and the comparison
        // below is skipped for it.
        const long long before = c.id == "4242" ? 0 : status(std::stoll(c.id));
        const size_t steps = c.id == "4242" ? 0 : logs(c.id)["item"].size();
        // A reason is always sent, so a refused cancellation can't be due to a missing one.
        json reply = handle(c.id, c.status, c.logId, c.logNum, "原因", c.memberId, c.groupId);
        EXPECT_EQ(reply["retFlag"], 0) << c.what;
        EXPECT_FALSE(reply["retMsg"].get<std::string>().empty()) << c.what;
        if (c.id == "4242") continue;
        // A refusal must leave both the status and the log as they were; a step logged without its
        // status change would show up here.
        EXPECT_EQ(status(std::stoll(c.id)), before) << c.what;
        EXPECT_EQ(logs(c.id)["item"].size(), steps) << c.what;
    }
    // A second confirmation of the same order is refused.
    EXPECT_EQ(handle("1002", "1")["retFlag"], 1);
    EXPECT_EQ(handle("1002", "1")["retFlag"], 0);
}

TEST_F(OrderMethodsTest, AnOrderMethodCanBeMadeToFail) {
    server.setFault("business.ws", "ordersList", {platform_server::Fault::Kind::Http500, 0});
    // Posted directly, because the helpers return only the JSON reply and the HTTP status is what
    // counts here.
    auto res = client->Post("/business.ws", soapEnvelope("ordersList", "{}"), "text/xml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    server.clearFaults();
    // Once the fault is cleared, the same method answers with the full list.
    EXPECT_EQ(list("-2", "", 1)["count"], 14);
}

}  // namespace
