// The forum service against the local platform server: the keys each of the nineteen methods sends,
// the forum's pages, and the server's refusal of a deletion by anyone but the item's author.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Classes/Forum/TiebaService.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

using namespace TiebaService;

// Calls the service's functions directly, with no screen between, and takes the reply each one
// returns. The base class supplies the local server, its recorded requests through requestsOf()
// and its tables through query(), so a test can compare what was asked, what was answered and what
// was stored.
class TiebaServiceTest : public ForumTestBase {};

// The rows run in order against one server and some of them delete, so a row must not need what an
// earlier one removed. The topic, floor and reply deleted here are not used by the rows after
// them. Member 31 is passed to the deletions because the server accepts them from the author only.
TEST_F(TiebaServiceTest, EveryMethodSendsItsKeysAsTexts) {
    struct Case {
        const char* method;
        std::function<Reply()> call;
        // The exact set of keys expected, including those the service adds itself: pageSize is in
        // no argument list. A key is sent even when its value is empty, as topicDetail shows with
        // its blank userId.
        std::set<std::string> keys;
    } cases[] = {
        {"main",
         [] { return TiebaService::main("31", 1, "52001"); },
         {"userId", "pageSize", "currPage", "tiebaId"}},
        {"clickGood",
         [] { return clickGood("31", "52001", "600008", "1"); },
         {"userId", "tiebaId", "topicId", "type"}},
        {"getNewMessageCount",
         [] { return getNewMessageCount("31", "2026-01-01 00:00:00"); },
         {"userId", "lastReadTime"}},
        {"topicDetail", [] { return topicDetail("", "52001", "600003"); }, {"userId", "tiebaId", "topicId"}},
        {"topicComment",
         [] { return topicComment("52001", "600003", 2, "1", "2"); },
         {"tiebaId", "topicId", "pageSize", "currPage", "type", "order"}},
        {"topicCommentLocation",
         [] { return topicCommentLocation("52001", "600003", 1, "600003055"); },
         {"tiebaId", "topicId", "pageSize", "currPage", "commentId"}},
        {"collection",
         [] { return collection("31", "52001", "600009", "1"); },
         {"userId", "tiebaId", "topicId", "type"}},
        {"delTopic", [] { return delTopic("31", "52001", "600005"); }, {"userId", "tiebaId", "topicId"}},
        {"delComment",
         [] { return delComment("31", "52001", "600003", "600003004"); },
         {"userId", "tiebaId", "topicId", "commentId"}},
        {"delReply", [] { return delReply("31", "52001", "60000300101"); }, {"userId", "tiebaId", "replyId"}},
        {"sendReply",
         [] { return sendReply("31", "52001", "600003", "600003001", "0", "好"); },
         {"userId", "tiebaId", "topicId", "commentId", "replyId", "content"}},
        {"getCommentDetail",
         [] { return getCommentDetail("52001", "600003", "600003001"); },
         {"tiebaId", "topicId", "commentId"}},
        {"getSonCommentReply",
         [] { return getSonCommentReply("52001", "600003", "600003001", 1); },
         {"tiebaId", "topicId", "commentId", "pageSize", "currPage"}},
        {"getSonCommentReplyLocation",
         [] { return getSonCommentReplyLocation("52001", "600003", "600003001", "60000300125", 1); },
         {"tiebaId", "topicId", "commentId", "replyId", "pageSize", "currPage"}},
        {"getMyTopic", [] { return getMyTopic("31", 1); }, {"userId", "pageSize", "currPage"}},
        {"getMyComment", [] { return getMyComment("31", 1); }, {"userId", "pageSize", "currPage"}},
        {"getCollectionList", [] { return getCollectionList("31", 1); }, {"userId", "pageSize", "currPage"}},
        {"delCollection", [] { return delCollection("31", "600004"); }, {"userId", "topicId"}},
        {"msgList", [] { return msgList("31", 1); }, {"userId", "pageSize", "currPage"}},
    };
    for (const Case& c : cases) {
        auto reply = c.call();
        EXPECT_TRUE(succeeded(reply)) << c.method << ": " << message(reply, "no reply");
        auto sent = requestsOf(c.method);
        ASSERT_FALSE(sent.empty()) << c.method;
        // Comparing whole sets fails on an extra key as well as on a missing one.
        std::set<std::string> keys;
        for (const auto& [key, value] : sent.back().items()) {
            keys.insert(key);
            // Numbers have to go out as texts too: page 1 is passed as an int and must be sent as
            // "1".
            EXPECT_TRUE(value.is_string()) << c.method << "." << key;
        }
        EXPECT_EQ(keys, c.keys) << c.method;
        // Only the paged methods carry a page size; for them it is fixed at ten, which the page
        // sums in the other tests rely on.
        if (sent.back().contains("pageSize")) {
            EXPECT_EQ(sent.back()["pageSize"], "10") << c.method;
        }
    }
}

// Each item is first refused to member 42 and to an empty member id, then deleted by member 31.
// The accepted deletion comes last, as the refusals prove nothing once the row is gone. The topic
// case uses 600006 while the other two live in 600003, so deleting the topic can't take their rows
// along.
TEST_F(TiebaServiceTest, DeletionsByAnotherMemberAreRefusedAndTheirOwnAccepted) {
    struct Case {
        const char* what;
        std::function<Reply(const std::string& member)> call;
        const char* table;
        const char* column;
        // Reply ids such as 60000300101 are beyond the range of 32 bits.
        long long id;
    } cases[] = {
        {"topic", [](const std::string& m) { return delTopic(m, "52001", "600006"); }, "forum_topics",
         "topicId", 600006},
        {"floor", [](const std::string& m) { return delComment(m, "52001", "600003", "600003004"); },
         "forum_comments", "commentId", 600003004},
        {"reply", [](const std::string& m) { return delReply(m, "52001", "60000300101"); }, "forum_replies",
         "replyId", 60000300101},
    };
    for (const Case& c : cases) {
        // A placeholder can stand only for a value, so the table and column names are joined into
        // the text and just the id is bound.
        const std::string exists =
            std::string("SELECT COUNT(*) AS n FROM ") + c.table + " WHERE " + c.column + " = ?";
        auto refused = c.call("42");
        EXPECT_FALSE(succeeded(refused)) << c.what;
        // The fallback is an empty text, so a non-empty result means that the reply itself gives a
        // reason.
        EXPECT_FALSE(message(refused, "").empty()) << c.what;
        EXPECT_EQ(query(exists, {c.id})[0]["n"], 1) << c.what << " stays";
        EXPECT_FALSE(succeeded(c.call(""))) << c.what << ": nobody signed in";
        EXPECT_TRUE(succeeded(c.call("31"))) << c.what;
        EXPECT_EQ(query(exists, {c.id})[0]["n"], 0) << c.what << " is gone";
    }
}

// The last two arguments of topicComment are the filter and the order: "0" gives all floors and
// "1" the topic author's, then "1" counts up and "2" counts down.
TEST_F(TiebaServiceTest, FloorListsFilterReverseAndLocate) {
    auto plain = topicComment("52001", "600003", 1, "0", "1");
    ASSERT_TRUE(succeeded(plain));
    EXPECT_EQ((*plain)["count"].intValue(), 200);
    EXPECT_EQ((*plain)["item"][0]["floorNum"].description(), "1");
    // A floor brings only a preview of its replies, while its own count gives their full number,
    // so the two must not be expected to agree.
    EXPECT_EQ((*plain)["item"][0]["sonItem"].count(), 2u) << "the first two of its thirty replies";
    EXPECT_EQ((*plain)["item"][0]["count"].description(), "30");

    auto reversed = topicComment("52001", "600003", 1, "0", "2");
    EXPECT_EQ((*reversed)["item"][0]["floorNum"].description(), "200");

    auto host = topicComment("52001", "600003", 1, "1", "1");
    // The count follows the filter: it is the number of floors by member 44, not the topic's 200,
    // and so fits the pages of the filtered list.
    EXPECT_EQ(
        (*host)["count"].intValue(),
        query("SELECT COUNT(*) AS n FROM forum_comments WHERE topicId = 600003 AND userId = 44")[0]["n"]);
    for (const auto& floor : (*host)["item"].array()) EXPECT_EQ(floor["userId"].description(), "44");

    // With ten floors to a page, five full pages come before floor 55, so the answer starts at 51
    // and counts 200 - 50 = 150. Page numbers are then relative to that page: page 2 starts at 61.
    auto located = topicCommentLocation("52001", "600003", 1, "600003055");
    EXPECT_EQ((*located)["item"][0]["floorNum"].description(), "51") << "the page that holds floor 55";
    EXPECT_EQ((*located)["count"].intValue(), 150) << "floors from that page on";
    auto next = topicCommentLocation("52001", "600003", 2, "600003055");
    EXPECT_EQ((*next)["item"][0]["floorNum"].description(), "61");
}

TEST_F(TiebaServiceTest, TheHomeListPagesTopicsWithPinnedOnesAndThumbnails) {
    auto first = TiebaService::main("31", 1, "52001");
    ASSERT_TRUE(succeeded(first));
    // 45 topics at ten to a page make four full pages and a fifth with five. The pinned topics
    // come in a list of their own and take no places among the ten.
    EXPECT_EQ((*first)["count"].intValue(), 45);
    EXPECT_EQ((*first)["item"].count(), 10u);
    EXPECT_EQ((*first)["itemTop"].count(), 2u);
    auto last = TiebaService::main("31", 5, "52001");
    EXPECT_EQ((*last)["item"].count(), 5u);
    // Without this flag the test would pass with nothing checked if no topic had more than three
    // pictures.
    bool sawBadge = false;
    for (int p = 1; p <= 5; ++p) {
        // An empty member id is enough to read the list.
        const auto page = TiebaService::main("", p, "52001");
        for (const auto& topic : (*page)["item"].array())
            if (topic["imgUrlItem"].count() > 3) {
                EXPECT_EQ(topic["miniImgUrl"].count(), 3u);
                // imgNum is the number of pictures, not of thumbnails: a topic with five pictures
                // has three thumbnails and imgNum 5.
                EXPECT_EQ(topic["imgNum"].intValue(), static_cast<int>(topic["imgUrlItem"].count()));
                sawBadge = true;
            }
    }
    EXPECT_TRUE(sawBadge) << "some topic has more pictures than thumbnails";
}

}  // namespace
