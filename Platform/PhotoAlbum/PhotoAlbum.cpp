/*
 * Saves pictures as numbered PNG files and keeps the same pictures in memory. writeImage does the
 * encoding and the disk write on the calling thread and posts just the outcome to the main run
 * loop. One mutex guards the list and the denied flag.
 */
#include "Platform/PhotoAlbum/PhotoAlbum.h"

#include <cstdio>
#include <fstream>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/ImageRepresentation.h"

namespace fs = std::filesystem;

namespace ui {

PhotoAlbum& PhotoAlbum::shared() {
    static PhotoAlbum album;
    return album;
}

fs::path PhotoAlbum::folder() {
    fs::path home = ns::Sandbox::home();
    return home.empty() ? home : home / "PhotoAlbum";
}

void PhotoAlbum::writeImage(std::shared_ptr<const Image> image, Completion completion) {
    std::optional<Error> error = store(image);
    if (!completion) return;
    ns::RunLoop::main().post([completion = std::move(completion), error] { completion(error); });
}

std::optional<Error> PhotoAlbum::store(const std::shared_ptr<const Image>& image) {
    // Held through the whole write, so that two writers in this process cannot settle on the same
    // free number.
    std::lock_guard lock(mutex_);
    if (denied_) return Error{kErrorDomain, kAccessDeniedCode, "用户拒绝应用程序访问"};
    const Error failed{kErrorDomain, kWriteFailedCode, "写入失败"};
    std::optional<std::string> png = image ? imagePNGRepresentation(*image) : std::nullopt;
    const fs::path dir = folder();
    if (!png || dir.empty()) return failed;
    // Only the album's own folder is made: a home that has gone away is not brought back.
    std::error_code ec;
    fs::create_directory(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) return failed;
    // Takes the first free number: with 0001 and 0003 present the next file is 0002. Numbers come
    // from the disk, so reset does not start them over.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.PNG", n);
        const fs::path file = dir / name;
        if (fs::exists(file, ec)) continue;
        std::ofstream out(file, std::ios::binary);
        out.write(png->data(), static_cast<std::streamsize>(png->size()));
        out.close();
        // Checked after close, because buffered bytes may fail to reach the disk only then. A
        // partial file is removed, or its name would stay taken.
        if (!out) {
            fs::remove(file, ec);
            return failed;
        }
        saved_.push_back(image);
        return std::nullopt;
    }
    return failed;
}

std::vector<std::shared_ptr<const Image>> PhotoAlbum::savedImages() const {
    std::lock_guard lock(mutex_);
    return saved_;
}

void PhotoAlbum::setAccessDenied(bool denied) {
    std::lock_guard lock(mutex_);
    denied_ = denied;
}

void PhotoAlbum::reset() {
    std::lock_guard lock(mutex_);
    saved_.clear();
    denied_ = false;
}

}  // namespace ui
