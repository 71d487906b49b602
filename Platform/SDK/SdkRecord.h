#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace sdk {

// The calls a stand-in SDK received, in order, for tests to read.
class SdkRecord {
public:
    void add(std::string entry);
    std::vector<std::string> entries() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

// The requests of one kind a stand-in SDK was handed, in order, for tests to read.
template <class Request>
class SentRequests {
public:
    void add(Request request) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    std::vector<Request> all() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        requests_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

}  // namespace sdk
