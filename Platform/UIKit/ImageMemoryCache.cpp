/*
 * Keeps pictures by key within a byte bound. The list holds entries in order of use, byKey_ finds
 * a key's node in it, and keysOf_ counts the keys of each picture so that its bytes are charged
 * once. These and bytes_ must change together under the mutex, which the Locked helpers expect to
 * be held already.
 */
#include "Platform/UIKit/ImageMemoryCache.h"

namespace ui {

ImageMemoryCache& ImageMemoryCache::shared() {
    static ImageMemoryCache cache;
    return cache;
}

size_t ImageMemoryCache::costOf(const Image& image) {
    return static_cast<size_t>(image.stride()) * static_cast<size_t>(image.pixelHeight());
}

std::shared_ptr<const Image> ImageMemoryCache::image(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return nullptr;
    // Moves the node without invalidating the iterator kept in byKey_.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->second;
}

void ImageMemoryCache::insert(const std::string& key, std::shared_ptr<const Image> image) {
    if (!image) return;
    std::lock_guard lock(mutex_);
    if (auto it = byKey_.find(key); it != byKey_.end()) eraseLocked(it->second);
    // Checked after the old entry is gone, so an oversized replacement leaves the key empty rather
    // than stale.
    if (costOf(*image) > byteLimit_) return;
    if (keysOf_[image.get()]++ == 0) bytes_ += costOf(*image);
    entries_.emplace_front(key, std::move(image));
    byKey_[key] = entries_.begin();
    trimLocked();
}

void ImageMemoryCache::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (auto it = byKey_.find(key); it != byKey_.end()) eraseLocked(it->second);
}

void ImageMemoryCache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    byKey_.clear();
    keysOf_.clear();
    bytes_ = 0;
}

size_t ImageMemoryCache::byteLimit() const {
    std::lock_guard lock(mutex_);
    return byteLimit_;
}

void ImageMemoryCache::setByteLimit(size_t bytes) {
    std::lock_guard lock(mutex_);
    byteLimit_ = bytes;
    trimLocked();
}

size_t ImageMemoryCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

void ImageMemoryCache::eraseLocked(std::list<Entry>::iterator entry) {
    const Image& image = *entry->second;
    auto keys = keysOf_.find(&image);
    if (--keys->second == 0) {
        bytes_ -= costOf(image);
        keysOf_.erase(keys);
    }
    byKey_.erase(entry->first);
    // Last, because it destroys the key used above and may free the picture.
    entries_.erase(entry);
}

void ImageMemoryCache::trimLocked() {
    while (bytes_ > byteLimit_) eraseLocked(std::prev(entries_.end()));
}

}  // namespace ui
