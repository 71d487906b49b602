#pragma once

#include <optional>
#include <string>
#include <vector>

// One comment or reply of the member under a topic.
struct TiebaMyReplyListSonInfo {
    std::string commentId;
    std::string replyId;  // below 1 as a number: the entry is his floor itself
    std::string content;  // "回复：" and his text, in the forum markup
    std::string subTime;
};

// One topic the member wrote in, with what he wrote there.
struct TiebaMyReplyListInfo {
    std::string tiebaId;
    std::string tiebaName;
    std::string topicId;
    std::string title;  // "原贴：" and the topic's title
    std::string subTime;
    std::string commentNum;
    std::optional<std::vector<TiebaMyReplyListSonInfo>> sonReplyArray;
};
