#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/Image.h"

namespace net {

// The shared picture cache of the image loader: decoded pictures in memory and picture files on
// disk in the sandbox's Library/Caches/ImageCache, both by key (the picture's address). The memory
// part is the platform's one memory cache of pictures (ui::ImageMemoryCache), shared with the
// pictures of files and bounded with them. Usable from any thread.
class ImageCache {
public:
    static ImageCache& shared();

    std::shared_ptr<const ui::Image> imageFromMemoryCache(const std::string& key);
    // From memory, else from the disk (and then kept in memory too).
    std::shared_ptr<const ui::Image> imageFromCache(const std::string& key);
    // Keeps the picture in memory and, with toDisk, writes it as a PNG file.
    void storeImage(std::shared_ptr<const ui::Image> image, const std::string& key, bool toDisk);
    // The bytes of a downloaded picture file, as they came; none beyond a picture's most bytes.
    void storeDataOnDisk(const std::string& bytes, const std::string& key);
    std::optional<std::string> dataFromDisk(const std::string& key) const;

    // The disk store: its folder, the file of a key, its size in bytes, emptying it.
    static std::filesystem::path diskFolder();
    static std::filesystem::path diskPath(const std::string& key);
    uint64_t diskSize() const;
    void clearDisk();
    // Empties the memory cache: the pictures of files too.
    void clearMemory();
};

}  // namespace net
