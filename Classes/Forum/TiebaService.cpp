/*
 * Puts the forum's operations into requests to the "tieba.ws" service. A request function packs
 * its arguments into a dictionary keyed by the service's parameter names and hands it, with the
 * method name, to call(), which is the one place here that reaches ServiceReply for a request. The
 * optional reply goes back unread; callers test it with succeeded() and take the words for the
 * member from message(). No state is kept between calls, so page numbers, filters and the member's
 * id have to come in with every request that needs them.
 */
#include "Classes/Forum/TiebaService.h"

#include "Classes/ShareFunction/ServiceReply.h"

namespace TiebaService {

namespace {

// Page numbers go out as text like the other request values, so page 3 is sent as "3". Putting the
// int straight into the dictionary would break that rule.
std::string page(int currPage) {
    return std::to_string(currPage);
}

// Shared by the four lists that need nothing but a member and a page; they differ in the method
// name alone. memberPage("msgList", "42", 2) sends userId "42", pageSize "10" and currPage "2".
Reply memberPage(const std::string& method, const std::string& userId, int currPage) {
    return call(method,
                ns::Dictionary{{"userId", userId}, {"pageSize", kPageSize}, {"currPage", page(currPage)}});
}

}  // namespace

// The reply comes back as the return value, so the caller waits for it. The topic screen therefore
// calls these functions inside a detached worker and posts the result to the main thread.
Reply call(const std::string& method, const ns::Value& request) {
    return ServiceReply::call("tieba.ws", method, request);
}

// The presence test has to come first, because an empty optional must not be dereferenced. A
// missing reply counts as a failure here; a caller that treats it differently from a refusal tests
// the optional itself, as loadTopic() does.
bool succeeded(const Reply& reply) {
    return reply && ServiceReply::succeeded(*reply);
}

std::string message(const Reply& reply, const std::string& fallback) {
    return reply ? ServiceReply::message(*reply, fallback) : fallback;
}

Reply main(const std::string& userId, int currPage, const std::string& tiebaId) {
    return call(
        "main",
        ns::Dictionary{
            {"userId", userId}, {"pageSize", kPageSize}, {"currPage", page(currPage)}, {"tiebaId", tiebaId}});
}

// The type is the state wanted after the call, not a toggle: goodBtn() passes "1" to like and "0"
// to take the like back.
Reply clickGood(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                const std::string& type) {
    return call(
        "clickGood",
        ns::Dictionary{{"userId", userId}, {"tiebaId", tiebaId}, {"topicId", topicId}, {"type", type}});
}

Reply getNewMessageCount(const std::string& userId, const std::string& lastReadTime) {
    return call("getNewMessageCount", ns::Dictionary{{"userId", userId}, {"lastReadTime", lastReadTime}});
}

Reply topicDetail(const std::string& userId, const std::string& tiebaId, const std::string& topicId) {
    return call("topicDetail",
                ns::Dictionary{{"userId", userId}, {"tiebaId", tiebaId}, {"topicId", topicId}});
}

// The topic screen passes type "0" or, with its host button selected, "1"; order is "1" at first
// and "2" when reversed.
Reply topicComment(const std::string& tiebaId, const std::string& topicId, int currPage,
                   const std::string& type, const std::string& order) {
    return call("topicComment", ns::Dictionary{{"tiebaId", tiebaId},
                                               {"topicId", topicId},
                                               {"pageSize", kPageSize},
                                               {"currPage", page(currPage)},
                                               {"type", type},
                                               {"order", order}});
}

// Takes a commentId where topicComment() takes type and order, so a located load carries neither
// the filter nor the direction.
Reply topicCommentLocation(const std::string& tiebaId, const std::string& topicId, int currPage,
                           const std::string& commentId) {
    return call("topicCommentLocation", ns::Dictionary{{"tiebaId", tiebaId},
                                                       {"topicId", topicId},
                                                       {"pageSize", kPageSize},
                                                       {"currPage", page(currPage)},
                                                       {"commentId", commentId}});
}

// As with clickGood(), type is the state wanted: "1" collects the topic and "0" drops it.
Reply collection(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                 const std::string& type) {
    return call(
        "collection",
        ns::Dictionary{{"userId", userId}, {"tiebaId", tiebaId}, {"topicId", topicId}, {"type", type}});
}

Reply delTopic(const std::string& userId, const std::string& tiebaId, const std::string& topicId) {
    return call("delTopic", ns::Dictionary{{"userId", userId}, {"tiebaId", tiebaId}, {"topicId", topicId}});
}

Reply delComment(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                 const std::string& commentId) {
    return call(
        "delComment",
        ns::Dictionary{
            {"userId", userId}, {"tiebaId", tiebaId}, {"topicId", topicId}, {"commentId", commentId}});
}

// Unlike delComment(), this needs no topicId; the forum and the reply's id are what is sent.
Reply delReply(const std::string& userId, const std::string& tiebaId, const std::string& replyId) {
    return call("delReply", ns::Dictionary{{"userId", userId}, {"tiebaId", tiebaId}, {"replyId", replyId}});
}

// The six keys are sent in every case, so an id that doesn't apply goes out as whatever text the
// caller gave, even an empty one.
Reply sendReply(const std::string& userId, const std::string& tiebaId, const std::string& topicId,
                const std::string& commentId, const std::string& replyId, const std::string& content) {
    return call("sendReply", ns::Dictionary{{"userId", userId},
                                            {"tiebaId", tiebaId},
                                            {"topicId", topicId},
                                            {"commentId", commentId},
                                            {"replyId", replyId},
                                            {"content", content}});
}

Reply getCommentDetail(const std::string& tiebaId, const std::string& topicId, const std::string& commentId) {
    return call("getCommentDetail",
                ns::Dictionary{{"tiebaId", tiebaId}, {"topicId", topicId}, {"commentId", commentId}});
}

Reply getSonCommentReply(const std::string& tiebaId, const std::string& topicId, const std::string& commentId,
                         int currPage) {
    return call("getSonCommentReply", ns::Dictionary{{"tiebaId", tiebaId},
                                                     {"topicId", topicId},
                                                     {"commentId", commentId},
                                                     {"pageSize", kPageSize},
                                                     {"currPage", page(currPage)}});
}

Reply getSonCommentReplyLocation(const std::string& tiebaId, const std::string& topicId,
                                 const std::string& commentId, const std::string& replyId, int currPage) {
    return call("getSonCommentReplyLocation", ns::Dictionary{{"tiebaId", tiebaId},
                                                             {"topicId", topicId},
                                                             {"commentId", commentId},
                                                             {"replyId", replyId},
                                                             {"pageSize", kPageSize},
                                                             {"currPage", page(currPage)}});
}

Reply getMyTopic(const std::string& userId, int currPage) {
    return memberPage("getMyTopic", userId, currPage);
}

Reply getMyComment(const std::string& userId, int currPage) {
    return memberPage("getMyComment", userId, currPage);
}

Reply getCollectionList(const std::string& userId, int currPage) {
    return memberPage("getCollectionList", userId, currPage);
}

// Names the topic without its forum and without a type, where collection() needs both.
Reply delCollection(const std::string& userId, const std::string& topicId) {
    return call("delCollection", ns::Dictionary{{"userId", userId}, {"topicId", topicId}});
}

Reply msgList(const std::string& userId, int currPage) {
    return memberPage("msgList", userId, currPage);
}

}  // namespace TiebaService
