#pragma once

#include <string>

// One topic the member started.
struct TiebaMyTopicListInfo {
    std::string tiebaId;
    std::string tiebaName;
    std::string topicId;
    std::string title;
    std::string subTime;
    std::string commentNum;
};
