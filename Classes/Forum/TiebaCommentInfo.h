#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/Forum/TiebaImgInfo.h"

// One floor of a topic: a comment with its pictures and the first two of its replies. A reply slot is
// set when its replyId is present; the composed line (contentN) carries the host and delete markers,
// which come only from the flags the reader computed, never from the authors' own text.
struct TiebaCommentInfo {
    std::string tiebaId;
    std::string topicId;
    std::string commentId;
    std::string hostUserId;
    std::string userId;
    std::string headUrl;
    std::string userName;
    std::string floorNum;  // "第%@楼" in lists, "第 %@ 楼" in the floor detail
    std::string subTime;
    std::string content;
    std::string count;  // replies in the floor
    std::optional<std::vector<TiebaImgInfo>> imgArray;

    std::optional<std::string> replyId1;
    std::string userId1, userName1, replyName1, content1, subTime1;
    std::optional<std::string> replyId2;
    std::string userId2, userName2, replyName2, content2, subTime2;

    std::optional<std::string> locationReplyId;
};
