#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace ns {

// What an observer receives. `object` is the sender's identity (nullptr: no sender); it is what
// observers filter on. Data that travels with the notification, including a text the sender
// passes as its object, goes in userInfo.
struct Notification {
    std::string name;
    const void* object = nullptr;
    Value userInfo;
};

// The default notification centre. Observers are called on the posting thread, synchronously and
// in the order they were added. An observer removed while a post is running is not called by it
// afterwards; one added meanwhile is first called by the next post.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    struct Token {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    static NotificationCenter& defaultCenter();

    // `owner` is the observing object (any stable key, usually `this`), so that it can remove all
    // its observations at once. `object` filters by sender: nullptr takes every sender.
    Token addObserver(const void* owner, std::string name, const void* object, Handler handler);

    void removeObserver(Token token);
    // Every observation of this owner.
    void removeObserver(const void* owner);
    // The owner's observations of this name (for any sender filter).
    void removeObserver(const void* owner, std::string_view name);

    void post(std::string_view name, const void* object = nullptr, Value userInfo = {});

private:
    struct Entry {
        uint64_t id;
        const void* owner;
        std::string name;
        const void* object;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<bool> removed;  // read and written under mutex_
    };
    void removeIf(const std::function<bool(const Entry&)>& match);

    std::mutex mutex_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace ns
