/*
 * Keeps pictures in one process-wide map, without a size limit or locking.
 */
#include "Classes/StaticItemView/PictureMemoryCache.h"

PictureMemoryCache& PictureMemoryCache::shared() {
    static PictureMemoryCache cache;
    return cache;
}

std::shared_ptr<const ui::Image> PictureMemoryCache::imageFromMemoryCacheForKey(
    const std::string& key) const {
    auto it = pictures_.find(key);
    // An unknown key gives null.
    return it == pictures_.end() ? nullptr : it->second;
}

void PictureMemoryCache::storeImage(std::shared_ptr<const ui::Image> picture, const std::string& key) {
    // Storing under an existing key replaces its picture.
    pictures_[key] = std::move(picture);
}
