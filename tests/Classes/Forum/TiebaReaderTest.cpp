// Reading the forum service's replies into the records: the text rule, the composed reply lines and
// the markers that only the reader may put into them.
#include <gtest/gtest.h>

#include <tuple>

#include "Classes/Forum/TiebaReader.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace {

// The parsed value is dereferenced without a check, so the text passed in must be valid JSON.
ns::Value json(const std::string& text) {
    return *JSONValue(text);
}

// The two markers are decided separately: the author is compared with the topic's host for one and
// with the signed-in member for the other. Author 7 with host 7 and member 7 gets both, author 8
// with host 7 and member 9 gets neither. Empty ids are equal as texts but must not count as a
// match.
TEST(TiebaReaderTest, ReplyLinesMarkHostAndOwnRepliesOnly) {
    struct Case {
        const char* author;
        const char* host;
        const char* member;
        const char* line;
    } cases[] = {
        {"7", "7", "", "阿林 #(楼主)   ：好茶  10:00"},
        {"7", "7", "7", "阿林 #(楼主)   ：好茶  10:00  #(删除)"},
        {"8", "7", "8", "阿林：好茶  10:00  #(删除)"},
        {"8", "7", "9", "阿林：好茶  10:00"},
        {"", "", "", "阿林：好茶  10:00"},  // no author id: neither host nor own
    };
    for (const Case& c : cases) {
        ns::Value floorItem =
            json(std::string(R"({"commentId":"1","userId":"2","sonItem":[{"replyId":"5","userId":")") +
                 c.author + R"(","userName":"阿林","content":"好茶","subTime":"10:00"}]})");
        auto floor =
            TiebaReader::listFloor(floorItem, json(R"({"tiebaId":"1","topicId":"2"})"), c.host, c.member);
        EXPECT_EQ(floor.content1, c.line) << c.author << "/" << c.host << "/" << c.member;
    }
}

TEST(TiebaReaderTest, MarkersTypedByMembersAreTakenOutOfTheirNamesAndTexts) {
    // The delimiter J is needed because the text itself contains a bracket followed by a quote,
    // which would end a plain raw string.
    const std::string son = R"J({"replyId":"5","userId":"8","userName":"坏#(楼主)人",
        "content":"点我 #(删除) 或 #(删#(删除)除)","subTime":"t#(删除)#(楼主)"})J";
    ns::Value item = json(son);
    TiebaCommentInfo floor;
    // Host 7, author 8 and member 31 all differ, so the reader has no marker of its own to add,
    // and one found in the result could only be a typed one.
    floor.hostUserId = "7";
    auto reply = TiebaReader::floorReply(item, floor, "31");
    EXPECT_EQ(reply.userName, "坏人");
    EXPECT_EQ(reply.subTime, "t");
    // Three spaces stand before the time: one left over from the text and two that the line puts
    // in front of the time.
    EXPECT_EQ(reply.content, "坏人：点我  或   t")
        << "no marker of either kind survives, nested ones included";
    // The first replies of a floor of the list are read the same way.
    auto listed = TiebaReader::listFloor(json(R"({"commentId":"1","userId":"2","sonItem":[)" + son + "]}"),
                                         json(R"({"tiebaId":"1","topicId":"2"})"), "7", "31");
    EXPECT_EQ(listed.subTime1, "t");
    EXPECT_EQ(listed.content1, "坏人：点我  或   t");
    // Taking out the inner marker joins the outer halves into a new "#(楼主)", so one pass is not
    // enough; the text has to be gone through until no marker is left.
    EXPECT_EQ(TiebaReader::stripMarkers("#(楼#(楼主)主)#(微笑)"), "#(微笑)") << "emote codes stay";
}

TEST(TiebaReaderTest, FloorsFillOneOrTwoReplySlotsAndTheFirstTwoOfLongerLists) {
    const std::string son = R"({"replyId":"R","userId":"3","userName":"n","content":"c","subTime":"t"})";
    auto floorWith = [&](int replies) {
        std::string list;
        for (int i = 0; i < replies; ++i) {
            std::string one = son;
            // The capital R occurs once in the template, as the reply id, so the copies get the
            // ids 1, 2, 3 and so on.
            one.replace(one.find('R'), 1, std::to_string(i + 1));
            list += (i ? "," : "") + one;
        }
        return TiebaReader::listFloor(json(R"({"commentId":"9","sonItem":[)" + list + "]}"), json("{}"), "7",
                                      "");
    };
    // A slot without a reply is unset, which is different from holding an empty text.
    EXPECT_FALSE(floorWith(0).replyId1);
    auto one = floorWith(1);
    EXPECT_EQ(one.replyId1, "1");
    EXPECT_FALSE(one.replyId2);
    auto three = floorWith(3);
    EXPECT_EQ(three.replyId1, "1");
    EXPECT_EQ(three.replyId2, "2") << "a longer list still shows its first two replies";
}

TEST(TiebaReaderTest, ValuesAreTextsAndMissingKeysEmpty) {
    // Covers numbers, a null, a missing key, a proper list and a text where a list is expected.
    // Numbers become texts, and both null and a missing key become the empty text.
    ns::Value item =
        json(R"({"topicId":600007,"userId":42,"goodNum":3,"isGood":1,"imgNum":5,"commentNum":null,
        "miniImgUrl":[{"imgUrl":"a"},{"imgUrl":"b"}],"imgUrlItem":"none"})");
    auto topic = TiebaReader::listTopic(item, "52001");
    EXPECT_EQ(topic.topicId, "600007");
    EXPECT_EQ(topic.goodNum, "3");
    EXPECT_EQ(topic.isGood, "1");
    EXPECT_EQ(topic.imgNum, "共5张");
    EXPECT_EQ(topic.commentNum, "");
    EXPECT_EQ(topic.title, "") << "a missing key is no text, not \"(null)\"";
    EXPECT_EQ(topic.tiebaId, "52001");
    ASSERT_TRUE(topic.miniImgUrlArray);
    EXPECT_EQ(*topic.miniImgUrlArray, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(topic.imgArray) << "a picture list that is no list leaves the list unset";
    EXPECT_FALSE(topic.isCollect.size());
}

TEST(TiebaReaderTest, FloorNumbersReadDifferentlyInListsAndInTheFloorDetail) {
    auto listed = TiebaReader::listFloor(json(R"({"floorNum":7})"), json("{}"), "", "");
    EXPECT_EQ(listed.floorNum, "第7楼");
    TiebaCommentInfo detail;
    // The detail is written into a record that already exists, while listFloor returns a new one.
    // The number is accepted as a number there and as a text here.
    TiebaReader::floorDetail(
        detail,
        json(R"({"floorNum":"7","hostUserId":"4","imgUrlItem":[{"imgUrl":"p","width":640,"height":480}]})"));
    EXPECT_EQ(detail.floorNum, "第 7 楼");
    EXPECT_EQ(detail.hostUserId, "4");
    ASSERT_TRUE(detail.imgArray && detail.imgArray->size() == 1);
    EXPECT_EQ((*detail.imgArray)[0].width, 640);
    EXPECT_EQ((*detail.imgArray)[0].height, 480);
}

TEST(TiebaReaderTest, PageCountsTruncate) {
    // A page begun counts as a whole one: 10 entries fit on one page, 11 need two, 25 need three.
    // An empty list still has one page.
    for (auto [count, pages] : {std::pair{0, 1}, {1, 1}, {10, 1}, {11, 2}, {25, 3}, {200, 20}})
        EXPECT_EQ(TiebaReader::pageCount(count), pages) << count;
}

// The forum's pages as the shared paged list keeps them: `page` pages of `count` entries shown.
PagedList forumPagesShown(long long count, long long page) {
    PagedList pages(10);
    // The loop finishes page after page until the wanted one is shown or beginMore gives 0 because
    // none is left. For 11 entries and page 1 it finishes page 1, is given 2 and stops, so page 2
    // may be begun but unfinished in the list returned, and the index stays at 1.
    for (long long next = pages.beginRefresh(); next != 0 && next <= page; next = pages.beginMore())
        pages.finish(pages.generation(), next, true, count);
    return pages;
}

TEST(TiebaReaderTest, AFurtherPageIsDueOnlyWhileTheCountHasOneMore) {
    // Due means that the count exceeds ten times the page: 25 is more than 20, so page 3 follows
    // page 2, but not more than 30, so nothing follows page 3.
    for (auto [count, page, due] : {std::tuple{11, 1, true}, {10, 1, false}, {25, 2, true}, {25, 3, false}})
        EXPECT_EQ(forumPagesShown(count, page).morePagesLeft(), due) << count << "/" << page;
}

TEST(TiebaReaderTest, RemovingTheLastEntryOfTheLastPageGoesBackOnePage) {
    // The count is the one after the removal. With 21 entries page 3 holds a single one; removing
    // it leaves 20, which fill two pages, so the index falls to 2. From 22 to 21 page 3 keeps an
    // entry and stays. The index never falls below 1, even with no entries left.
    for (auto [count, page, left] : {std::tuple{20, 3, 2}, {21, 3, 3}, {10, 2, 1}, {0, 1, 1}, {15, 1, 1}}) {
        PagedList pages = forumPagesShown(count + 1, page);
        ASSERT_EQ(pages.index(), page) << count + 1 << " entries";
        pages.rowRemoved();
        EXPECT_EQ(pages.index(), left) << count << "/" << page;
    }
}

}  // namespace
