/*
 * Looks pictures up by key, first in the process-wide memory cache and then in a folder of files
 * named by a hash of the key. A picture found on disk is decoded and put into memory, so the next
 * lookup can skip the file. The class holds no data of its own: its state is the memory cache and
 * the folder. Disk errors are not reported; a read that fails counts as a miss.
 */
#include "Platform/Net/ImageCache.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/ImageMemoryCache.h"
#include "Platform/UIKit/ImageRepresentation.h"

namespace net {

namespace {

// FNV-1a: a file name that stays the same for a key across runs.
std::string fileNameOf(const std::string& key) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, and the closing NUL.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
    return name;
}

// Addresses in the memory cache, apart from the keys of files.
std::string memoryKey(const std::string& key) {
    return "address:" + key;
}

double scaleOfKey(const std::string& key) {
    return key.find("@2x.") != std::string::npos ? 2 : 1;
}

}  // namespace

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

std::filesystem::path ImageCache::diskFolder() {
    std::filesystem::path caches = ns::Sandbox::caches();
    // An empty path means there is no disk store, and the callers check for it. Appending to it
    // would give a folder relative to the working directory.
    return caches.empty() ? caches : caches / "ImageCache";
}

std::filesystem::path ImageCache::diskPath(const std::string& key) {
    std::filesystem::path folder = diskFolder();
    return folder.empty() ? folder : folder / fileNameOf(key);
}

std::shared_ptr<const ui::Image> ImageCache::imageFromMemoryCache(const std::string& key) {
    return ui::ImageMemoryCache::shared().image(memoryKey(key));
}

std::shared_ptr<const ui::Image> ImageCache::imageFromCache(const std::string& key) {
    if (auto image = imageFromMemoryCache(key)) return image;
    auto bytes = dataFromDisk(key);
    if (!bytes) return nullptr;
    std::shared_ptr<const ui::Image> image = ui::Image::imageWithData(*bytes, scaleOfKey(key));
    // The file is already on disk, so only memory is filled. Bytes that do not decode are not
    // remembered and are read again at the next lookup.
    if (image) storeImage(image, key, false);
    return image;
}

void ImageCache::storeImage(std::shared_ptr<const ui::Image> image, const std::string& key, bool toDisk) {
    if (!image) return;
    if (toDisk) {
        // Encoding needs the picture before it is moved into the memory cache below. When it gives
        // no PNG, the picture is still kept in memory.
        if (auto png = ui::imagePNGRepresentation(*image)) storeDataOnDisk(*png, key);
    }
    ui::ImageMemoryCache::shared().insert(memoryKey(key), std::move(image));
}

void ImageCache::storeDataOnDisk(const std::string& bytes, const std::string& key) {
    std::filesystem::path path = diskPath(key);
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside and renamed, so that a reader never sees half a file.
    std::filesystem::path partial = path;
    // The suffix keeps the partial file in the same folder, so the rename stays within one file
    // system.
    partial += ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::filesystem::remove(partial, ec);
            return;
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) std::filesystem::remove(partial, ec);
}

std::optional<std::string> ImageCache::dataFromDisk(const std::string& key) const {
    std::filesystem::path path = diskPath(key);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file ends here as an error of file_size. The size is checked before reading, so an
    // oversized file is never loaded.
    if (ec || size > ui::Image::kMaxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint64_t ImageCache::diskSize() const {
    std::error_code ec;
    uint64_t total = 0;
    std::filesystem::path folder = diskFolder();
    if (folder.empty()) return 0;
    // A missing folder sets ec at once, so the loop is not entered and the size is 0.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    }
    return total;
}

void ImageCache::clearDisk() {
    std::filesystem::path folder = diskFolder();
    if (folder.empty()) return;
    std::error_code ec;
    // The folder itself goes too; storeDataOnDisk creates it again. Pictures in memory stay.
    std::filesystem::remove_all(folder, ec);
}

void ImageCache::clearMemory() {
    ui::ImageMemoryCache::shared().clear();
}

}  // namespace net
