#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Forum/InklineEmojiRun.h"
#include "Classes/Forum/TiebaCommentInfo.h"
#include "Classes/Forum/TiebaImgInfo.h"
#include "Classes/Forum/TiebaReplyInfo.h"
#include "Classes/Forum/TiebaTopTopicInfo.h"
#include "Classes/Forum/TiebaTopicInfo.h"
#include "Platform/Foundation/Value.h"

// Reads the forum service's replies into the forum records. Values are taken as text; a key the
// reply lacks gives the empty text. Names and texts written by members lose any host or delete
// marker they carry, so that the only markers in a composed reply line are the reader's own.
namespace TiebaReader {

inline constexpr std::string_view kHostMarker = InklineEmojiRun::kHostMarker;
inline constexpr std::string_view kDeleteMarker = InklineEmojiRun::kDeleteMarker;

// The value's text: numbers in decimal, a missing key or a null the empty text.
std::string text(const ns::Value& object, std::string_view key);
// A member's own name or text, with every host and delete marker taken out (also those that form
// again once an inner one is taken out).
std::string stripMarkers(std::string text);
std::string userText(const ns::Value& object, std::string_view key);

// The line shown for a reply: "N #(楼主)   ：C  T" when its author started the topic, else
// "N：C  T"; "  #(删除)" is appended when the signed-in member wrote it.
std::string replyLine(const std::string& name, const std::string& content, const std::string& time,
                      bool byHost, bool byMember);

// One picture per element of a picture list; unset when the value is not a list.
std::optional<std::vector<TiebaImgInfo>> pictures(const ns::Value& list);

// A topic of the home list (its forum is the current forum).
TiebaTopicInfo listTopic(const ns::Value& item, const std::string& tiebaId);
// The pinned topics of a home page.
std::vector<TiebaTopTopicInfo> topTopics(const ns::Value& reply, const std::string& tiebaId);
// The topic of a topicDetail reply, whose keys stand at the top level.
TiebaTopicInfo topicDetail(const ns::Value& reply);

// A floor of a floor list: forum and topic from the reply's top level, the first two replies from
// sonItem (a longer list fills the first two slots).
TiebaCommentInfo listFloor(const ns::Value& item, const ns::Value& reply, const std::string& hostUserId,
                           const std::string& memberId);
// The floor of a getCommentDetail reply, written into the record.
void floorDetail(TiebaCommentInfo& floor, const ns::Value& reply);
// A reply of a floor's reply list.
TiebaReplyInfo floorReply(const ns::Value& item, const TiebaCommentInfo& floor, const std::string& memberId);

// The elements of a reply's list member; none when it is not a list.
const ns::Array& items(const ns::Value& reply, std::string_view key);
// The number of entries of the whole list a page reply names, none below 0.
int listCount(const ns::Value& reply);
// Pages of a list of `count` entries, 10 a page: (count - 1) / 10 + 1, truncating.
int pageCount(int count);

}  // namespace TiebaReader
