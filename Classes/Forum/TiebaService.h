#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// The forum service (tieba.ws), one function per method, each run on the calling worker. Every
// request value is sent as text; pages hold 10 entries. The answer is the reply object, or nothing
// when the call brought no readable reply (no connection, an error page, no JSON object), which the
// screens tell apart from a refusal (a reply whose retFlag is false).
namespace TiebaService {

using Reply = std::optional<ns::Value>;
inline constexpr const char* kPageSize = "10";

Reply call(const std::string& method, const ns::Value& request);
// Whether the reply is there and its retFlag reads as true.
bool succeeded(const Reply& reply);
// The reply's retMsg as text; the fallback when there is no reply or no message.
std::string message(const Reply& reply, const std::string& fallback);

Reply main(const std::string& userId, int currPage, const std::string& tiebaId);
Reply clickGood(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                const std::string& type);
Reply getNewMessageCount(const std::string& userId, const std::string& lastReadTime);
Reply topicDetail(const std::string& userId, const std::string& tiebaId, const std::string& topicId);
Reply topicComment(const std::string& tiebaId, const std::string& topicId, int currPage,
                   const std::string& type, const std::string& order);
Reply topicCommentLocation(const std::string& tiebaId, const std::string& topicId, int currPage,
                           const std::string& commentId);
Reply collection(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                 const std::string& type);
Reply delTopic(const std::string& userId, const std::string& tiebaId, const std::string& topicId);
Reply delComment(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                 const std::string& commentId);
Reply delReply(const std::string& userId, const std::string& tiebaId, const std::string& replyId);
Reply sendReply(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                const std::string& commentId, const std::string& replyId, const std::string& content);
Reply getCommentDetail(const std::string& tiebaId, const std::string& topicId, const std::string& commentId);
Reply getSonCommentReply(const std::string& tiebaId, const std::string& topicId, const std::string& commentId,
                         int currPage);
Reply getSonCommentReplyLocation(const std::string& tiebaId, const std::string& topicId,
                                 const std::string& commentId, const std::string& replyId, int currPage);
Reply getMyTopic(const std::string& userId, int currPage);
Reply getMyComment(const std::string& userId, int currPage);
Reply getCollectionList(const std::string& userId, int currPage);
Reply delCollection(const std::string& userId, const std::string& topicId);
Reply msgList(const std::string& userId, int currPage);

}  // namespace TiebaService
