/*
 * Keeps the browsing entries of all members in one file and tells them apart by userId. Each
 * operation reads the whole file and filters it into a new array; addTopic and clear then write
 * that array back, so the order in memory is the order on disk.
 */
#include "Classes/Forum/ForumTopicHistory.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"

namespace ForumTopicHistory {

namespace {

// A missing or null userId is taken as the empty text, so such an entry matches when the current
// userId is empty.
bool ofMember(const ns::Value& entry, const std::string& userId) {
    const ns::Value& owner = entry["userId"];
    return (owner.isMissing() || owner.isNull() ? std::string() : owner.description()) == userId;
}

}  // namespace

void addTopic(const TiebaTopicInfo& topic, const std::string& tiebaName) {
    const std::string userId = AppState::shared().userId;
    ns::Array kept;
    // The new entry goes in before the old ones are copied, which keeps the list newest first.
    kept.emplace_back(ns::Dictionary{{"tiebaId", topic.tiebaId},
                                     {"tiebaName", tiebaName},
                                     {"topicId", topic.topicId},
                                     {"title", topic.title},
                                     {"browseTime", ForumLook::localTimeNow()},
                                     {"userId", userId}});
    if (auto earlier = PublicMethod::readClientDocumentsFile(kFileName)) {
        for (const ns::Value& entry : *earlier) {
            // The limit is shared by all members: the new entry and at most 199 earlier ones stay,
            // whoever owns them.
            if (kept.size() >= kMaxEntries) break;
            // Another member's entry of the same topic is kept.
            if (!ofMember(entry, userId) || entry["topicId"].description() != topic.topicId)
                kept.push_back(entry);
        }
    }
    PublicMethod::writeClientDocumentsFile(kept, kFileName);
}

ns::Array entries() {
    const std::string userId = AppState::shared().userId;
    ns::Array mine;
    if (auto all = PublicMethod::readClientDocumentsFile(kFileName))
        for (const ns::Value& entry : *all)
            if (entry.isDictionary() && ofMember(entry, userId)) mine.push_back(entry);
    return mine;
}

void clear() {
    const std::string userId = AppState::shared().userId;
    ns::Array others;
    if (auto all = PublicMethod::readClientDocumentsFile(kFileName))
        for (const ns::Value& entry : *all)
            if (entry.isDictionary() && !ofMember(entry, userId)) others.push_back(entry);
    PublicMethod::writeClientDocumentsFile(others, kFileName);
}

}  // namespace ForumTopicHistory
