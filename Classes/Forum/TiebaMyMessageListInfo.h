#pragma once

#include <string>

// One answer to the member: a floor on his topic (replyId "0") or a reply to his floor.
struct TiebaMyMessageListInfo {
    std::string tiebaId;
    std::string tiebaName;
    std::string topicId;
    std::string commentId;
    std::string replyId;
    std::string userId;
    std::string userName;
    std::string headUrl;
    std::string content;  // the author's text, in the forum markup
    std::string myContent;  // "回复我的评论：" or "回复我的主题：" and the member's text that was answered
    std::string subTime;
};
