#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Forum/TiebaImgInfo.h"

// One topic of a forum, as the home list and the topic detail read it.
struct TiebaTopicInfo {
    std::string tiebaId;
    std::string topicId;
    std::string userId;  // the author, the topic's host
    std::string headUrl;
    std::string userName;
    std::string subTime;
    std::string title;
    std::string content;
    std::string commentNum;
    std::string goodNum;
    std::string isGood;     // "1" when the signed-in member likes the topic
    std::string isCollect;  // "1" when he collected it (topic detail only)
    std::string imgNum;     // "共%@张"
    // Lists are unset when the reply has no list under their key.
    std::optional<std::vector<std::string>> miniImgUrlArray;  // home list only
    std::optional<std::vector<TiebaImgInfo>> imgArray;
};
