#pragma once

#include <optional>
#include <string>

// The addressing of a comment or reply about to be written.
struct TiebaBaseSendInfo {
    std::string userId;
    std::string tiebaId;
    std::string topicId;
    std::optional<std::string> commentId;
    std::optional<std::string> replyId;  // "0": the floor itself is answered
};
