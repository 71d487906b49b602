/*
 * Holds one topic as plain strings, filled by position, so field order matters.
 */
#pragma once

#include <string>

// One collected topic.
struct TiebaMyCollectListInfo {
    std::string tiebaId;
    std::string tiebaName;
    std::string topicId;
    std::string commentNum;
    std::string title;
    std::string content;
};
