// Long lists paged one page after another (each read from the key of the page before), out of
// order, and after a change: always the rows of the list's order, each once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// Checks paging by reading each list twice: page asks the server's method as a client does, and
// expected runs a plain ordered query on the database. With 45 rows and 20 to a page, a list has
// pages of 20, 20 and 5.
class ListPagingTest : public ServerFixture {
protected:
    // The recursive n counts from 1 to 45. Prices take 7 values, popularity 4, soldCount 9 and
    // order times 5, so equal values run across page ends and only the id settles the order there.
    // News ids are 100000 + (i * 7) % 45, which gives each remainder once but out of order: i = 1
    // makes 100007 and i = 7 makes 100004.
    void SetUp() override {
        ServerFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // inserts would go on after a failed start.
        if (HasFatalFailure()) return;
        // 45 rows in each list, with ties in the values they are ordered by.
        for (const char* statement : {
                 "INSERT INTO news_columns (id, appId, name) VALUES (900, 100001, 'paged')",
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45) "
                 "INSERT INTO news (id, columnId, title, note, picture, createTime) SELECT 100000 + i * 7 % "
                 "45, "
                 "900, 'n' || i, '', '', '2026-12-01 10:00:00' FROM n",
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45) "
                 "INSERT INTO products (id, appId, sortId, title, priceCents, popularity, soldCount, "
                 "productSum, "
                 "picture, pictures, description) SELECT 100000 + i, 100001, 900, 'p' || i, 100 * (i % 7), "
                 "i % 4, i % 9, 5, 'p.png', 'p.png', '' FROM n",
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45) "
                 "INSERT INTO shop_orders (id, groupId, number, status, type, memberId, createTime) SELECT "
                 "100000 + i, 303, 'P' || i, 3, 1, 33, printf('2026-11-%02d 10:00:00', 1 + i % 5) FROM n",
                 "INSERT INTO forums (tiebaId, appId, name) VALUES (900, 100001, 'paged')",
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45) "
                 "INSERT INTO forum_topics (topicId, tiebaId, userId, subTime, title, content) SELECT "
                 "1000000 + i, 900, 31, '2026-12-01 10:00:00', 't' || i, '' FROM n",
             })
            server.database().run(statement);
    }

    // A list to be paged. The request leaves out currPage and pageSize, which page adds, and idKey
    // names the member of an item that holds its id.
    struct List {
        const char* service;
        const char* method;
        json request;
        const char* idKey;
        const char* expected;  // the ids in the list's order
    };

    // The ids of one page of the list.
    std::vector<std::string> page(const List& list, int number) {
        json request = list.request;
        request["currPage"] = number;
        request["pageSize"] = 20;
        std::vector<std::string> ids;
        const json reply = call(list.service, list.method, request);
        // A reply without item counts as an empty page. Ids are compared as text: a string is
        // taken as it is and a number is dumped, since dumping a string would add quotes.
        for (const json& item : reply.value("item", json::array()))
            ids.push_back(item[list.idKey].is_string() ? item[list.idKey].get<std::string>()
                                                       : item[list.idKey].dump());
        return ids;
    }
    // The query must name its column id, which is why the topics select topicId AS id.
    std::vector<std::string> expected(const List& list) {
        std::vector<std::string> ids;
        for (const json& row : server.database().query(list.expected)) ids.push_back(row["id"].dump());
        return ids;
    }
};

TEST_F(ListPagingTest, PagesInTurnOutOfTurnAndAfterAChangeFollowTheListsOrder) {
    // For the products, orderBy picks the sorting column and direction, yet ties go by rising id
    // even where the column itself falls.
    const List lists[] = {
        {"info.ws",
         "list",
         {{"interfaces", "900"}},
         "id",
         "SELECT id FROM news WHERE columnId = 900 ORDER BY id DESC"},
        {"cms.ws",
         "products",
         {{"sortId", 900}, {"orderBy", "0"}},
         "id",
         "SELECT id FROM products WHERE sortId = 900 ORDER BY id"},
        {"cms.ws",
         "products",
         {{"sortId", 900}, {"orderBy", "1"}},
         "id",
         "SELECT id FROM products WHERE sortId = 900 ORDER BY priceCents, id"},
        {"cms.ws",
         "products",
         {{"sortId", 900}, {"orderBy", "2"}},
         "id",
         "SELECT id FROM products WHERE sortId = 900 ORDER BY priceCents DESC, id"},
        {"cms.ws",
         "products",
         {{"sortId", 900}, {"orderBy", "3"}},
         "id",
         "SELECT id FROM products WHERE sortId = 900 ORDER BY popularity DESC, id"},
        {"cms.ws",
         "products",
         {{"sortId", 900}, {"orderBy", "4"}},
         "id",
         "SELECT id FROM products WHERE sortId = 900 ORDER BY soldCount DESC, id"},
        {"business.ws",
         "orderList",
         {{"appId", "100001"}, {"memberId", "33"}},
         "id",
         "SELECT id FROM shop_orders WHERE memberId = 33 ORDER BY createTime DESC, id DESC"},
        {"tieba.ws",
         "main",
         {{"tiebaId", "900"}, {"userId", "31"}},
         "topicId",
         "SELECT topicId AS id FROM forum_topics WHERE tiebaId = 900 ORDER BY topicId DESC"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(std::string(list.service) + " " + list.method + " " + list.request.dump());
        const std::vector<std::string> all = expected(list);
        // The slices below start as far in as row 40, so the test must stop here if rows are
        // missing.
        ASSERT_EQ(all.size(), 45u);
        // The end is clipped to the list: slice(40, 20) gives the 5 ids from 40 to 44.
        auto slice = [&](size_t from, size_t count) {
            return std::vector<std::string>(all.begin() + from,
                                            all.begin() + std::min(all.size(), from + count));
        };
        // No earlier page of this list has been asked for yet, so page 3 has to be found without a
        // key from page 2.
        EXPECT_EQ(page(list, 3), slice(40, 20)) << "a page asked first";
        // The second round goes back to page 1 right after page 3, so what the first round left
        // behind must not shift the pages.
        for (int round = 0; round < 2; ++round)
            for (int number = 1; number <= 3; ++number)
                EXPECT_EQ(page(list, number), slice((number - 1) * 20, 20)) << number;
        EXPECT_EQ(page(list, 2), slice(20, 20)) << "a page asked again";
        // Page 4 would start at row 60, past the end, and must be empty rather than repeat the
        // last rows.
        EXPECT_TRUE(page(list, 4).empty());
    }

    // A change between pages: the next page is read as the list is now.
    const List& news = lists[0];
    const std::vector<std::string> before = expected(news);
    EXPECT_EQ(page(news, 1), std::vector<std::string>(before.begin(), before.begin() + 20));
    // Removes the five highest ids, which were all on the page just read, and leaves 40 rows.
    server.database().run(
        "DELETE FROM news WHERE id IN (SELECT id FROM news WHERE columnId = 900 ORDER BY id DESC "
        "LIMIT 5)");
    const std::vector<std::string> now = expected(news);
    // Page 2 now holds what were rows 25 to 44. Going on from the last id of the old page 1 would
    // give the old rows 20 to 39 instead.
    EXPECT_EQ(page(news, 2), std::vector<std::string>(now.begin() + 20, now.begin() + 40));
    json request = news.request;
    request["currPage"] = 1;
    request["pageSize"] = 20;
    // The count is that of the whole list, 45 - 5 = 40, not of the 20 rows on the page.
    EXPECT_EQ(call(news.service, news.method, request)["count"], 40);
}

}  // namespace
