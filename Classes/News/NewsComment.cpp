/*
 * Reads comment dictionaries from the service for display and carries out the deletion of a
 * member's own comment. Deletion has two steps: deleteRequest gathers the ids and the session's
 * user on the main thread, then deleteOwn sends that finished request from a worker and reports
 * the outcome.
 */
#include "Classes/News/NewsComment.h"

#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ServiceReply.h"

namespace NewsComment {

std::vector<ns::Value> items(const ns::Value& reply) {
    const ns::Value& list = reply["item"];
    // A missing or differently typed "item" gives an empty list, so callers can loop without a
    // check.
    return list.isArray() ? list.array() : std::vector<ns::Value>{};
}

std::vector<ns::Value> itemsWithTextHeight(const ns::Value& reply) {
    std::vector<ns::Value> rows = items(reply);
    // Measured once per row on arrival and stored with the row, ready for whoever lays it out.
    for (ns::Value& row : rows) row.set("textHeight", NewsLook::textHeightText(row["content"].description()));
    return rows;
}

std::string shownName(const std::string& userName) {
    // The length check also keeps substr(8) within the text. An accepted "12345678901" becomes
    // "123*****901".
    if (!PublicMethod::validateTelephone(userName) || ns::utf16Length(userName) < 8) return userName;
    // The name is digits and ASCII here: bytes are characters.
    return userName.substr(0, 3) + "*****" + userName.substr(8);
}

std::string replyPrefix(const ns::Value& comment) {
    return "回复" + shownName(comment["userName"].description()) + " :";
}

std::string threadId(const ns::Value& comment) {
    const std::string pid = comment["pid"].description();
    // A pid of "57" is returned as it is; with "0" the comment heads its own thread, so its id is
    // used.
    return ns::textIntValue(pid) < 1 ? comment["id"].description() : pid;
}

bool isOwn(const ns::Value& comment, const std::string& memberId) {
    return !memberId.empty() && memberId != "0" && comment["userId"].description() == memberId;
}

std::string badgePicture(const ns::Value& comment) {
    switch (comment["strType"].intValue()) {
        case 2:
            return "sys_info_admin.png";
        case 1:
            return "sys_info_sadmin.png";
        default:
            return {};
    }
}

ns::Value deleteRequest(const ns::Value& comment) {
    return ns::Value(ns::Dictionary{{"interfaces", comment["id"].description()},
                                    {"userId", AppState::shared().userId},
                                    {"pid", threadId(comment)}});
}

bool deleteOwn(const ns::Value& request) {
    auto reply = ServiceReply::call("info.ws", "deleteComment", request);
    // An empty reply counts as not deleted and gets the network toast instead of a service
    // message.
    const bool deleted = reply && ServiceReply::succeeded(*reply);
    if (!reply)
        NewsLook::toastTop(ServiceReply::kNetworkFailure);
    else
        NewsLook::toastTop(ServiceReply::message(*reply, deleted ? "删除评论成功！" : "删除评论失败！"));
    return deleted;
}

}  // namespace NewsComment
