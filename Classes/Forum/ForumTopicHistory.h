#pragma once

#include <string>

#include "Classes/Forum/TiebaTopicInfo.h"

// The browsing history of the open built app's forum: Tieba_TopicHistoryFile.plist in its resource
// directory, newest first, one entry a topic {tiebaId, tiebaName, topicId, title, browseTime (local time
// text)}.
namespace ForumTopicHistory {

inline constexpr const char* kFileName = "Tieba_TopicHistoryFile.plist";
// The file keeps this many entries; older ones fall off its end.
inline constexpr size_t kMaxEntries = 200;

// Puts the topic in front, dropping its earlier entry.
void addTopic(const TiebaTopicInfo& topic, const std::string& tiebaName);

}  // namespace ForumTopicHistory
