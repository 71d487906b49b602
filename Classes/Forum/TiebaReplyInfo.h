#pragma once

#include <string>

// One reply inside a floor; content is the composed reply line.
struct TiebaReplyInfo {
    std::string tiebaId;
    std::string topicId;
    std::string commentId;
    std::string replyId;
    std::string userId;
    std::string userName;
    std::string replyName;
    std::string content;
    std::string subTime;
};
