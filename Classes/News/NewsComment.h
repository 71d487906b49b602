#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

// The rules of news comments that the comments screen, the reply thread and the replies to the
// member share. A comment is the service's dictionary, each value read as text.
namespace NewsComment {

// The comments of a list reply, its "item" array; none without one.
std::vector<ns::Value> items(const ns::Value& reply);
// The same, each with the height its content needs in a reply row as "textHeight".
std::vector<ns::Value> itemsWithTextHeight(const ns::Value& reply);
// The author's name, with the fourth to the eighth character replaced by "*****" when it reads as
// a telephone number.
std::string shownName(const std::string& userName);
// "回复<shown name> :", put in front of the text of a reply.
std::string replyPrefix(const ns::Value& comment);
// The comment's pid as text, or its own id when the pid's integer value is below 1: the thread's
// top-level comment.
std::string threadId(const ns::Value& comment);
// Whether the signed-in member (a non-empty id other than "0") wrote the comment.
bool isOwn(const ns::Value& comment, const std::string& memberId);
// The author badge picture of strType: 2 "sys_info_admin.png", 1 "sys_info_sadmin.png", else none.
std::string badgePicture(const ns::Value& comment);
// The request that deletes the member's own comment (main thread: it reads the session).
ns::Value deleteRequest(const ns::Value& comment);
// Run on a worker: asks the service to delete the comment of the request, toasts how it went and
// gives whether the comment went.
bool deleteOwn(const ns::Value& request);

}  // namespace NewsComment
