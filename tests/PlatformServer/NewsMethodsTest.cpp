// The news methods of info.ws, praise.ws, member.ws and cms.ws against the seeded news.

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

class NewsMethodsTest : public ServerFixture {
protected:
    // Passes appId 100001 beside every request, so a test puts an app into the request itself only
    // where the method reads it there.
    json reply(const std::string& service, const std::string& method, const json& request) {
        return soapReply(service, method, request, {{"appId", "100001"}});
    }
};

TEST_F(NewsMethodsTest, ListsPageTheColumnsNewestFirstWithTheGalleryOnTheFirstPageOfType1) {
    // With 44 items and 20 to a page, the pages hold 20, 20 and 4. The tests below read the first
    // and the last.
    auto page1 = reply("info.ws", "list",
                       {{"interfaces", "101,103"}, {"pageSize", "20"}, {"currPage", "1"}, {"type", "1"}});
    EXPECT_EQ(page1["count"], 44);
    ASSERT_EQ(page1["item"].size(), 20u);
    // Newest first is judged by falling ids.
    EXPECT_GT(page1["item"][0]["id"].get<long long>(), page1["item"][1]["id"].get<long long>());
    ASSERT_TRUE(page1["item2"].is_array());
    EXPECT_FALSE(page1["item2"].empty());
    EXPECT_FALSE(page1["item2"][0].contains("browseCount"));
    auto page3 = reply("info.ws", "list",
                       {{"interfaces", "101,103"}, {"pageSize", "20"}, {"currPage", "3"}, {"type", "1"}});
    EXPECT_EQ(page3["item"].size(), 4u);
    // The gallery is left out altogether on later pages, not sent as an empty list.
    EXPECT_FALSE(page3.contains("item2"));
    EXPECT_EQ(reply("info.ws", "list", {{"interfaces", "104"}, {"currPage", "1"}})["count"], 0);
    // A column list that isn't made of numbers matches nothing and still gets a normal reply with
    // a count.
    EXPECT_EQ(reply("info.ws", "list", {{"interfaces", "x; DROP TABLE news"}, {"currPage", "1"}})["count"],
              0);
}

TEST_F(NewsMethodsTest, ArticleIsFormEncodedAndEachOpeningCountsAView) {
    // The order of the two calls matters: the second must see exactly one view more than the
    // first. Only the first names a member, so only it can report the article as a favourite.
    auto first = reply("info.ws", "detailNew", {{"interfaces", "1004"}, {"userId", "31"}});
    auto second = reply("info.ws", "detailNew", {{"interfaces", "1004"}, {"userId", ""}});
    EXPECT_EQ(first["retFlag"], true);
    EXPECT_EQ(first["isFavorites"], "1");
    EXPECT_EQ(second["isFavorites"], "0");
    EXPECT_EQ(second["browseCount"].get<int>(), first["browseCount"].get<int>() + 1);
    // Form encoding leaves no literal angle bracket or space in the text. The heading tag <h3>
    // arrives as %3Ch3%3E, which a client has to decode before showing it.
    const std::string content = first["content"];
    EXPECT_EQ(content.find('<'), std::string::npos);
    EXPECT_EQ(content.find(' '), std::string::npos);
    EXPECT_NE(content.find("%3Ch3%3E"), std::string::npos);
    EXPECT_FALSE(first["pics"].empty());
    EXPECT_EQ(reply("info.ws", "detailNew", {{"interfaces", "9"}})["retFlag"], false);
}

TEST_F(NewsMethodsTest, OnlyTheAuthorDeletesAComment) {
    // Comment 6002 in thread 6001 belongs to member 42. Member 31 and an empty user are refused
    // first, and the author's own call then succeeds, which shows that the comment was still
    // there.
    const json other{{"interfaces", "6002"}, {"userId", "31"}, {"pid", "6001"}};
    EXPECT_EQ(reply("info.ws", "deleteComment", other)["retFlag"], false);
    EXPECT_EQ(reply("info.ws", "deleteComment",
                    {{"interfaces", "6002"}, {"userId", ""}, {"pid", "6001"}})["retFlag"],
              false);
    EXPECT_EQ(reply("info.ws", "deleteComment",
                    {{"interfaces", "6002"}, {"userId", "42"}, {"pid", "6001"}})["retFlag"],
              true);
    // A comment on the item goes with its thread.
    EXPECT_EQ(reply("info.ws", "deleteComment",
                    {{"interfaces", "6001"}, {"userId", "31"}, {"pid", "6001"}})["retFlag"],
              true);
    // The thread's first comment is gone, and asking for its replies gives an empty list.
    EXPECT_TRUE(reply("info.ws", "replyDetail", {{"pid", "6001"}})["item"].empty());
}

TEST_F(NewsMethodsTest, CommentsRepliesAndPraise) {
    EXPECT_EQ(reply("info.ws", "saveNewComment",
                    {{"interfaces", "1002"}, {"userId", "99"}, {"content", "x"}})["retFlag"],
              false);
    EXPECT_EQ(reply("info.ws", "saveNewComment",
                    {{"interfaces", "1002"}, {"userId", "31"}, {"content", "好"}})["retFlag"],
              true);
    auto list =
        reply("info.ws", "commentList", {{"interfaces", "1002"}, {"pageSize", "20"}, {"currPage", "1"}});
    // A count of one also shows that the refused comment of user 99 wasn't stored.
    ASSERT_EQ(list["count"], 1);
    // The id is assigned by the server, so the reply and the praise below take it from the list.
    const long long id = list["item"][0]["id"];
    EXPECT_EQ(list["item"][0]["userName"], "茶友小林");
    EXPECT_EQ(reply("info.ws", "replyInfoComment",
                    {{"interfaces", "1002"},
                     {"userId", "42"},
                     {"content", "回复茶友小林 :是"},
                     {"pid", std::to_string(id)},
                     {"replyUserId", "31"}})["retFlag"],
              true);
    // A reply names a comment of the same item.
    EXPECT_EQ(reply("info.ws", "replyInfoComment",
                    {{"interfaces", "1003"},
                     {"userId", "42"},
                     {"content", "x"},
                     {"pid", std::to_string(id)}})["retFlag"],
              false);
    // The reply just written comes first, recognised by the comment it answers.
    auto mine = reply("info.ws", "replyList", {{"userId", "31"}, {"pageSize", "20"}, {"currPage", "1"}});
    EXPECT_EQ(mine["replyCount"], 4);
    EXPECT_EQ(mine["item"][0]["pid"], id);

    auto praised = reply("praise.ws", "praise", {{"cId", std::to_string(id)}, {"userId", "42"}});
    EXPECT_EQ(praised["retFlag"], true);
    EXPECT_EQ(praised["count"], 1);
    // A member's second praise is refused but still reports the count, which stays at 1.
    auto again = reply("praise.ws", "praise", {{"cId", std::to_string(id)}, {"userId", "42"}});
    EXPECT_EQ(again["retFlag"], false);
    EXPECT_EQ(again["count"], 1);
}

TEST_F(NewsMethodsTest, FavouritesAndSearch) {
    const json who{{"appId", "100001"}, {"memberId", "31"}};
    // The same request saves and deletes, so both calls mean the same member and article.
    auto save = who;
    save["newsId"] = "1002";
    // Saving answers with the numbers 1 and 0, deleting with true and false. The JSON comparison
    // treats a number and a boolean as different, so each check must use the right type.
    EXPECT_EQ(reply("member.ws", "saveNewsFavorites", save)["retFlag"], 1);
    EXPECT_EQ(reply("member.ws", "saveNewsFavorites", save)["retFlag"], 0);
    auto favourites = who;
    favourites["pageSize"] = "1000";
    favourites["currPage"] = "1";
    auto list = reply("member.ws", "newsFavorites", favourites);
    // The page size of 1000 puts all favourites on one page, the new one included.
    EXPECT_EQ(list["count"], 3);
    EXPECT_EQ(list["item"][0]["name"].get<std::string>().empty(), false);
    // The first deletion removes the entry; the second finds nothing to remove and says so.
    EXPECT_EQ(reply("member.ws", "deleteNewsFavorites", save)["retFlag"], true);
    EXPECT_EQ(reply("member.ws", "deleteNewsFavorites", save)["retFlag"], false);
    save["memberId"] = "41";  // a member of the app without a session here is still a member
    save["appId"] = "10001";
    EXPECT_EQ(reply("member.ws", "saveNewsFavorites", save)["retFlag"], 0);

    auto found = reply("cms.ws", "search",
                       {{"searchType", "2"}, {"keyWord", "龙井"}, {"pageSize", "20"}, {"currPage", "1"}});
    EXPECT_EQ(found["infoCount"], 11);
    // All 11 hits fit on a page of 20, so this loop looks at the title of each one.
    for (const auto& hit : found["infoItems"])
        EXPECT_NE(hit["title"].get<std::string>().find("龙井"), std::string::npos);
    // The percent sign is a wildcard in SQL LIKE. It has to be searched as a plain character here,
    // or it would match every title.
    EXPECT_EQ(
        reply("cms.ws", "search", {{"searchType", "2"}, {"keyWord", "%"}, {"currPage", "1"}})["infoCount"],
        0);
    // An empty keyword is allowed and narrows nothing. The single text in braces becomes the list
    // ["103"], which limits the search.
    EXPECT_EQ(
        reply("cms.ws", "search",
              {{"searchType", "2"}, {"keyWord", ""}, {"currPage", "1"}, {"item", {"103"}}})["infoCount"],
        22);
    EXPECT_EQ(reply("cms.ws", "search", {{"searchType", "3"}, {"keyWord", "茶"}})["retFlag"], false);
}

}  // namespace
