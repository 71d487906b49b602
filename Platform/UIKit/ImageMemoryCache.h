#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "Platform/UIKit/Image.h"

namespace ui {

// The one memory cache of decoded pictures: the pictures of files (Image::imageWithContentsOfFile)
// and those of the image loader by address (net::ImageCache). It holds pictures up to a bound in
// bytes of pixels; past it, the least recently used go. A picture kept under several keys counts
// once. Usable from any thread.
class ImageMemoryCache {
public:
    static constexpr size_t kDefaultByteLimit = 32u << 20;

    static ImageMemoryCache& shared();

    // The picture of a key, now the most recently used; none when it is not kept.
    std::shared_ptr<const Image> image(const std::string& key);
    // Keeps the picture under the key, in place of what the key had. A picture larger than the
    // whole bound is not kept.
    void insert(const std::string& key, std::shared_ptr<const Image> image);
    void remove(const std::string& key);
    void clear();

    // The bound, a setting of the platform; lowering it lets pictures go at once, 0 keeps none.
    size_t byteLimit() const;
    void setByteLimit(size_t bytes);
    // Bytes of the pictures kept.
    size_t bytes() const;

private:
    using Entry = std::pair<std::string, std::shared_ptr<const Image>>;

    static size_t costOf(const Image& image);
    void eraseLocked(std::list<Entry>::iterator entry);
    void trimLocked();

    mutable std::mutex mutex_;
    size_t byteLimit_ = kDefaultByteLimit;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::unordered_map<const Image*, int> keysOf_;  // pictures kept, with their number of keys
};

}  // namespace ui
