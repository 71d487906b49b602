// The member's forum lists as the local platform server answers them: the keys of every item, the
// member's own floors and replies under each topic, his messages of both kinds, and removing a
// collected topic.
#include <gtest/gtest.h>

#include <set>

#include "Classes/Forum/TiebaService.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

using namespace TiebaService;

// Calls the forum service functions directly, with no screen involved, and compares their answers
// with records the local server already holds for fixed member ids. The counts and ids expected
// here therefore depend on that data being unchanged when a test starts. The list tests check the
// shape and the contents of replies, with keys() reducing an item to its key names so that a
// missing key and an extra key both fail. The last test changes the data and reads the lists again
// to see the effect.
class TiebaMemberServiceTest : public ForumTestBase {
protected:
    static std::set<std::string> keys(const ns::Value& object) {
        std::set<std::string> out;
        for (const auto& [key, value] : object.dictionary()) out.insert(std::string(key));
        return out;
    }
};

// The four requests are sent while the table is being built, before the loop starts, so a failed
// check in the loop does not keep a later request from being sent.
TEST_F(TiebaMemberServiceTest, EveryListItemCarriesItsKeys) {
    struct Case {
        const char* method;
        Reply reply;
        std::set<std::string> itemKeys;
        // The total the server reports, not the number of items on the page: getMyTopic says 11
        // although its page 2 holds a single item.
        int count;
    } cases[] = {
        {"getMyTopic",
         getMyTopic("47", 1),
         {"tiebaId", "tiebaName", "topicId", "commentNum", "title", "subTime"},
         11},
        {"getMyComment",
         getMyComment("47", 1),
         {"tiebaId", "tiebaName", "topicId", "commentNum", "title", "subTime", "sonItem"},
         1},
        {"getCollectionList",
         getCollectionList("45", 1),
         {"tiebaId", "tiebaName", "topicId", "commentNum", "title", "content"},
         12},
        {"msgList",
         msgList("47", 1),
         {"tiebaId", "tiebaName", "topicId", "commentId", "replyId", "userId", "userName", "headUrl",
          "subTime", "content", "myContent"},
         3},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(succeeded(c.reply)) << c.method;
        EXPECT_EQ((*c.reply)["count"].intValue(), c.count) << c.method;
        ASSERT_TRUE((*c.reply)["item"].isArray()) << c.method;
        // With an empty array the key comparison below would pass without having compared
        // anything.
        ASSERT_FALSE((*c.reply)["item"].array().empty()) << c.method;
        for (const auto& item : (*c.reply)["item"].array()) EXPECT_EQ(keys(item), c.itemKeys) << c.method;
    }
    EXPECT_EQ((*getMyTopic("47", 2))["item"].count(), 1u) << "the eleventh topic on page 2";
    auto nobody = getCollectionList("46", 1);
    // A member without collections gets a successful reply with count 0, whereas an empty user id
    // makes the call fail.
    ASSERT_TRUE(succeeded(nobody));
    EXPECT_EQ((*nobody)["count"].intValue(), 0);
    EXPECT_FALSE(succeeded(msgList("", 1))) << "nobody signed in";
}

TEST_F(TiebaMemberServiceTest, MyRepliesListTheMembersFloorAndRepliesUnderTheirTopic) {
    auto reply = getMyComment("47", 1);
    ASSERT_TRUE(succeeded(reply));
    const ns::Value& topic = (*reply)["item"][0];
    EXPECT_EQ(topic["topicId"].description(), "600950");
    EXPECT_EQ(topic["title"].description(), "");
    ASSERT_EQ(topic["sonItem"].count(), 2u);
    EXPECT_EQ(topic["sonItem"][0]["commentId"].description(), "600950001");
    // A replyId of 0 marks the floor itself, while a reply under it carries its own id. That id,
    // 60095000102, does not fit into 32 bits and is compared as text.
    EXPECT_EQ(topic["sonItem"][0]["replyId"].intValue(), 0) << "his floor";
    EXPECT_EQ(topic["sonItem"][1]["replyId"].description(), "60095000102") << "his reply";
    EXPECT_EQ(topic["sonItem"][1]["content"].description(), "回复老周：第三泡也不错");
}

TEST_F(TiebaMemberServiceTest, MessagesAnswerTheMembersTopicsAndFloors) {
    auto reply = msgList("47", 1);
    ASSERT_TRUE(succeeded(reply));
    // Messages about floors share the replyId 0 and overwrite each other in this map, so it serves
    // only to look up a message about a reply.
    std::map<std::string, ns::Value> byReply;
    for (const auto& item : (*reply)["item"].array()) byReply[item["replyId"].description()] = item;
    ASSERT_TRUE(byReply.count("60095000101"));
    const ns::Value& toFloor = byReply["60095000101"];
    EXPECT_EQ(toFloor["commentId"].description(), "600950001");
    EXPECT_EQ(toFloor["userName"].description(), "老周");
    EXPECT_EQ(toFloor["myContent"].description(), "我觉得这一批偏甜 #(哈哈)")
        << "his floor that was answered";
    const ns::Value& first = (*reply)["item"][0];
    EXPECT_EQ(first["replyId"].description(), "60095000101") << "newest first";
    // Counted over the array and not the map, where both of these messages would have ended up
    // under the one key 0.
    int onTopic = 0;
    for (const auto& item : (*reply)["item"].array())
        if (item["replyId"].intValue() == 0) {
            ++onTopic;
            EXPECT_EQ(item["topicId"].description(), "600901");
        }
    EXPECT_EQ(onTopic, 2) << "the two floors on his topic";
}

TEST_F(TiebaMemberServiceTest, RemovingACollectedTopicTakesOnlyThatOne) {
    // The two refused calls come first. The count of 11 below, down from 12, shows that they
    // removed nothing and that the accepted call removed one topic.
    EXPECT_FALSE(succeeded(delCollection("45", "600003"))) << "not collected by 45";
    EXPECT_FALSE(succeeded(delCollection("", "600010"))) << "nobody signed in";
    EXPECT_TRUE(succeeded(delCollection("45", "600010")));
    EXPECT_EQ((*getCollectionList("45", 1))["count"].intValue(), 11);
    EXPECT_EQ((*getCollectionList("31", 1))["count"].intValue(), 1) << "another member's collection stays";
}

}  // namespace
