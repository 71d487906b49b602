/*
 * Guards a list of strings with a mutex; entries() returns a copy, so callers iterate without
 * holding the lock.
 */
#include "Platform/SDK/SdkRecord.h"

namespace sdk {

void SdkRecord::add(std::string entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(std::move(entry));
}

std::vector<std::string> SdkRecord::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

void SdkRecord::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

}  // namespace sdk
