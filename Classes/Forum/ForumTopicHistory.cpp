#include "Classes/Forum/ForumTopicHistory.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/ShareFunction/PublicMethod.h"

namespace ForumTopicHistory {

void addTopic(const TiebaTopicInfo& topic, const std::string& tiebaName) {
    ns::Array entries;
    entries.emplace_back(ns::Dictionary{{"tiebaId", topic.tiebaId},
                                        {"tiebaName", tiebaName},
                                        {"topicId", topic.topicId},
                                        {"title", topic.title},
                                        {"browseTime", ForumLook::localTimeNow()}});
    if (auto earlier = PublicMethod::readClientDocumentsFile(kFileName)) {
        for (const ns::Value& entry : *earlier) {
            if (entries.size() >= kMaxEntries) break;
            if (entry["topicId"].description() != topic.topicId) entries.push_back(entry);
        }
    }
    PublicMethod::writeClientDocumentsFile(entries, kFileName);
}

}  // namespace ForumTopicHistory
