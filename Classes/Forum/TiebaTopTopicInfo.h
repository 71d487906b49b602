#pragma once

#include <string>

// A pinned topic of the forum home's header.
struct TiebaTopTopicInfo {
    std::string tiebaId;
    std::string topicId;
    std::string title;
};
