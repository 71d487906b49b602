/*
 * Keeps observers in one list and delivers each notification to those that match. post copies the
 * matching handlers under the mutex and calls them without it, so a handler may itself add, remove
 * or post without deadlock. Handler and flag are shared pointers, which keeps them alive for a
 * running post after their entry is gone.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>

namespace ns {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const void* owner, std::string name,
                                                          const void* object, Handler handler) {
    std::lock_guard lock(mutex_);
    // Ids start at 1, so a default Token with id 0 matches no entry.
    const uint64_t id = nextId_++;
    entries_.push_back({id, owner, std::move(name), object, std::make_shared<Handler>(std::move(handler)),
                        std::make_shared<bool>(false)});
    return Token{id};
}

void NotificationCenter::removeIf(const std::function<bool(const Entry&)>& match) {
    std::lock_guard lock(mutex_);
    // The stable partition keeps the remaining observers in the order they were added.
    auto gone =
        std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return !match(e); });
    // Erasing alone would not reach a post that already copied its targets; the shared flag does.
    for (auto it = gone; it != entries_.end(); ++it) *it->removed = true;
    entries_.erase(gone, entries_.end());
}

void NotificationCenter::removeObserver(Token token) {
    removeIf([&](const Entry& e) { return e.id == token.id; });
}

void NotificationCenter::removeObserver(const void* owner) {
    removeIf([&](const Entry& e) { return e.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name) {
    removeIf([&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::post(std::string_view name, const void* object, Value userInfo) {
    std::vector<std::pair<std::shared_ptr<Handler>, std::shared_ptr<bool>>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_) {
            if (e.name == name && (e.object == nullptr || e.object == object))
                targets.emplace_back(e.handler, e.removed);
        }
    }
    const Notification note{std::string(name), object, std::move(userInfo)};
    for (const auto& [handler, removed] : targets) {
        {
            std::lock_guard lock(mutex_);
            // An earlier handler of this same post may have removed this observer.
            if (*removed) continue;
        }
        (*handler)(note);
    }
}

}  // namespace ns
