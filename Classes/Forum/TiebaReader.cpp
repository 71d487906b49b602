/*
 * Turns the forum service's parsed replies into topic, floor and reply records. Single fields go
 * through text or userText, and lists through items or pictures, so that a missing list is handled
 * in one place. floorReply composes the line shown for a reply and serves both a floor's reply
 * list and the two preview slots listFloor fills, which keeps their wording the same. It takes its
 * ids from the floor it is given, so these must be set before it is called. The functions keep no
 * state between calls.
 */
#include "Classes/Forum/TiebaReader.h"

#include <limits>

#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/ServiceReply.h"

namespace TiebaReader {

namespace {

// items returns a reference, so its empty result has to be an object that outlives the call.
const ns::Array kNoItems;

// One of the two replies a floor of the list shows, read as the floor's reply list reads it.
void fillSlot(const ns::Value& son, const TiebaCommentInfo& floor, const std::string& memberId,
              std::optional<std::string>& replyId, std::string& userId, std::string& userName,
              std::string& replyName, std::string& content, std::string& subTime) {
    // The whole reply is read, and six of its fields are moved into the slot. The forum, topic and
    // comment ids are dropped, since the floor itself holds them.
    TiebaReplyInfo reply = floorReply(son, floor, memberId);
    replyId = std::move(reply.replyId);
    userId = std::move(reply.userId);
    userName = std::move(reply.userName);
    replyName = std::move(reply.replyName);
    content = std::move(reply.content);
    subTime = std::move(reply.subTime);
}

}  // namespace

std::string text(const ns::Value& object, std::string_view key) {
    const ns::Value& value = object[key];
    if (value.isMissing() || value.isNull()) return {};
    return value.description();
}

std::string stripMarkers(std::string text) {
    // One pass is not enough when markers are nested. In "#(楼#(删除)主)" the first pass finds no host
    // marker and takes out the delete marker, which leaves "#(楼主)" for the second pass. A last
    // pass without a change ends the loop, which must come because each removal shortens the text.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::string_view marker : {kHostMarker, kDeleteMarker}) {
            for (size_t at; (at = text.find(marker)) != std::string::npos;) {
                text.erase(at, marker.size());
                changed = true;
            }
        }
    }
    return text;
}

std::string userText(const ns::Value& object, std::string_view key) {
    return stripMarkers(text(object, key));
}

std::string replyLine(const std::string& name, const std::string& content, const std::string& time,
                      bool byHost, bool byMember) {
    // Name and content must have gone through userText before, or a marker typed by a member could
    // not be told from one added here. For A, hi and 10:00 with both flags set the result is "A
    // #(楼主)   ：hi  10:00  #(删除)".
    std::string line = byHost ? name + " " + std::string(kHostMarker) + "   ：" + content + "  " + time
                              : name + "：" + content + "  " + time;
    if (byMember) line += "  " + std::string(kDeleteMarker);
    return line;
}

std::optional<std::vector<TiebaImgInfo>> pictures(const ns::Value& list) {
    // Unset means the value was no list, while an empty list gives a set but empty vector.
    // floorDetail relies on this difference.
    if (!list.isArray()) return std::nullopt;
    std::vector<TiebaImgInfo> out;
    out.reserve(list.count());
    for (const ns::Value& element : list.array())
        out.push_back(
            {text(element, "imgUrl"), element["width"].longLongValue(), element["height"].longLongValue()});
    return out;
}

namespace {

// What a topic of the forum's list and a topic's detail both carry.
void readTopic(TiebaTopicInfo& topic, const ns::Value& source) {
    topic.topicId = text(source, "topicId");
    topic.userId = text(source, "userId");
    // Name, title and content lose their markers; ids, addresses and counts are taken as they
    // come.
    topic.userName = userText(source, "userName");
    topic.subTime = text(source, "subTime");
    topic.headUrl = text(source, "headUrl");
    topic.title = userText(source, "title");
    topic.content = userText(source, "content");
    topic.commentNum = text(source, "commentNum");
    topic.goodNum = text(source, "goodNum");
    topic.isGood = text(source, "isGood");
    // This is display text and not a number: 3 becomes "共3张".
    topic.imgNum = "共" + text(source, "imgNum") + "张";
    topic.imgArray = pictures(source["imgUrlItem"]);
}

}  // namespace

TiebaTopicInfo listTopic(const ns::Value& item, const std::string& tiebaId) {
    TiebaTopicInfo topic;
    topic.tiebaId = tiebaId;
    readTopic(topic, item);
    if (const ns::Value& thumbs = item["miniImgUrl"]; thumbs.isArray()) {
        // The array is set before the loop, so an empty thumbnail list still differs from a
        // missing one.
        topic.miniImgUrlArray.emplace();
        for (const ns::Value& thumb : thumbs.array()) topic.miniImgUrlArray->push_back(text(thumb, "imgUrl"));
    }
    return topic;
}

std::vector<TiebaTopTopicInfo> topTopics(const ns::Value& reply, const std::string& tiebaId) {
    std::vector<TiebaTopTopicInfo> out;
    for (const ns::Value& element : items(reply, "itemTop"))
        out.push_back({tiebaId, text(element, "topicId"), userText(element, "title")});
    return out;
}

TiebaTopicInfo topicDetail(const ns::Value& reply) {
    TiebaTopicInfo topic;
    topic.tiebaId = text(reply, "tiebaId");
    readTopic(topic, reply);
    topic.isCollect = text(reply, "isCollect");
    return topic;
}

TiebaCommentInfo listFloor(const ns::Value& item, const ns::Value& reply, const std::string& hostUserId,
                           const std::string& memberId) {
    TiebaCommentInfo floor;
    // The host id and the ids below must be in place before fillSlot runs, because floorReply
    // copies or compares them.
    floor.hostUserId = hostUserId;
    floor.tiebaId = text(reply, "tiebaId");
    floor.topicId = text(reply, "topicId");
    floor.commentId = text(item, "commentId");
    floor.userId = text(item, "userId");
    floor.userName = userText(item, "userName");
    floor.subTime = text(item, "subTime");
    floor.headUrl = text(item, "headUrl");
    floor.content = userText(item, "content");
    floor.floorNum = "第" + text(item, "floorNum") + "楼";
    floor.count = text(item, "count");
    floor.imgArray = pictures(item["imgUrlItem"]);
    const ns::Array& sons = items(item, "sonItem");
    // A slot without a reply keeps its replyId unset. One reply fills the first slot alone.
    if (!sons.empty())
        fillSlot(sons[0], floor, memberId, floor.replyId1, floor.userId1, floor.userName1, floor.replyName1,
                 floor.content1, floor.subTime1);
    if (sons.size() >= 2)
        fillSlot(sons[1], floor, memberId, floor.replyId2, floor.userId2, floor.userName2, floor.replyName2,
                 floor.content2, floor.subTime2);
    return floor;
}

// Overwrites the record in place. Fields not named here, such as locationReplyId and the two
// preview slots, keep their values.
void floorDetail(TiebaCommentInfo& floor, const ns::Value& reply) {
    floor.hostUserId = text(reply, "hostUserId");
    floor.userId = text(reply, "userId");
    floor.tiebaId = text(reply, "tiebaId");
    floor.topicId = text(reply, "topicId");
    floor.commentId = text(reply, "commentId");
    floor.userName = userText(reply, "userName");
    floor.subTime = text(reply, "subTime");
    floor.headUrl = text(reply, "headUrl");
    floor.content = userText(reply, "content");
    // The number is spaced here, "第 3 楼", while listFloor writes "第3楼".
    floor.floorNum = "第 " + text(reply, "floorNum") + " 楼";
    if (auto list = pictures(reply["imgUrlItem"])) {
        // New pictures go behind those the record already holds. A value that is no list leaves
        // the field as it was.
        if (!floor.imgArray) floor.imgArray.emplace();
        floor.imgArray->insert(floor.imgArray->end(), list->begin(), list->end());
    }
}

TiebaReplyInfo floorReply(const ns::Value& item, const TiebaCommentInfo& floor, const std::string& memberId) {
    TiebaReplyInfo reply;
    reply.tiebaId = floor.tiebaId;
    reply.topicId = floor.topicId;
    reply.commentId = floor.commentId;
    reply.replyId = text(item, "replyId");
    reply.userId = text(item, "userId");
    reply.userName = userText(item, "userName");
    reply.replyName = userText(item, "replyName");
    reply.subTime = userText(item, "subTime");
    // Both tests demand an id that is not empty. Otherwise a reply without a user id would match a
    // floor without a host id, or a reader who is not signed in, and get a marker.
    reply.content = replyLine(reply.userName, userText(item, "content"), reply.subTime,
                              !reply.userId.empty() && reply.userId == floor.hostUserId,
                              !memberId.empty() && reply.userId == memberId);
    return reply;
}

const ns::Array& items(const ns::Value& reply, std::string_view key) {
    const ns::Value& list = reply[key];
    // The reference may point into the reply, so the reply must live as long as the result is
    // used.
    return list.isArray() ? list.array() : kNoItems;
}

int listCount(const ns::Value& reply) {
    // The upper limit keeps the count within int, the type pageCount takes.
    return ServiceReply::bounded(reply["count"], 0, std::numeric_limits<int>::max());
}

int pageCount(int count) {
    // 10 entries give 1 page and 11 give 2. An empty list counts as 1 page, because (0 - 1) / 10
    // truncates to 0 before the 1 is added.
    return static_cast<int>(PagedList::pageCount(count, 10));
}

}  // namespace TiebaReader
