#pragma once

#include <string>

#include "Classes/Forum/TiebaTopicInfo.h"
#include "Platform/Foundation/Value.h"

// The browsing history of the open built app's forum: Tieba_TopicHistoryFile.plist in its resource
// directory, newest first, one entry a topic {tiebaId, tiebaName, topicId, title, browseTime (local time
// text), userId}. Each member sees and empties only his own entries (userId his id; the empty text
// when nobody was signed in), so that members sharing a device do not see each other's history.
namespace ForumTopicHistory {

inline constexpr const char* kFileName = "Tieba_TopicHistoryFile.plist";
// The file keeps this many entries; older ones fall off its end.
inline constexpr size_t kMaxEntries = 200;

// Puts the topic in front of the signed-in member's entries, dropping his earlier entry of it.
void addTopic(const TiebaTopicInfo& topic, const std::string& tiebaName);
// The signed-in member's entries, newest first; none without a readable file.
ns::Array entries();
// Takes the signed-in member's entries out of the file.
void clear();

}  // namespace ForumTopicHistory
