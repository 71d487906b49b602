#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/UIKit/Image.h"

// The image library's shared memory cache of pictures, keyed by text (a file's full path).
class PictureMemoryCache {
public:
    static PictureMemoryCache& shared();
    std::shared_ptr<const ui::Image> imageFromMemoryCacheForKey(const std::string& key) const;
    void storeImage(std::shared_ptr<const ui::Image> picture, const std::string& key);
    void clear() { pictures_.clear(); }

private:
    std::map<std::string, std::shared_ptr<const ui::Image>> pictures_;
};
