/*
 * Saves pictures as numbered PNG files and reports the outcome later on the main run loop. The
 * encoding and writing happen on the caller's thread, inside saveImage; the completion alone is
 * deferred. The refusal flag is atomic, so it can be switched from another thread.
 */
#include "Platform/UIKit/PhotoAlbum.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/ImageRepresentation.h"

namespace ui {

namespace {

std::atomic<bool>& denied() {
    static std::atomic<bool> flag{false};
    return flag;
}

std::optional<Error> write(const Image& image) {
    if (denied())
        return Error{PhotoAlbum::kErrorDomain, PhotoAlbum::kAccessDeniedCode, "用户拒绝应用程序访问"};
    Error failed{PhotoAlbum::kErrorDomain, PhotoAlbum::kWriteFailedCode, "写入失败"};
    auto png = imagePNGRepresentation(image);
    std::filesystem::path dir = PhotoAlbum::folder();
    std::error_code ec;
    // The comma expression creates the folder and then tests ec, so an existing folder passes and
    // a real failure stops the save.
    if (!png || dir.empty() || (std::filesystem::create_directories(dir, ec), ec)) return failed;
    static std::mutex mutex;
    // Held from the search for a free name until the file is closed, so two concurrent saves
    // cannot pick the same number.
    std::lock_guard lock(mutex);
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.PNG", n);
        std::filesystem::path file = dir / name;
        if (std::filesystem::exists(file, ec)) continue;
        std::ofstream out(file, std::ios::binary);
        out.write(png->data(), static_cast<std::streamsize>(png->size()));
        out.close();
        // Checked after close, which flushes, so that a late write error counts too; the partial
        // file is removed to free its number.
        if (!out) {
            std::filesystem::remove(file, ec);
            return failed;
        }
        return std::nullopt;
    }
    return failed;
}

}  // namespace

std::filesystem::path PhotoAlbum::folder() {
    // An empty home gives an empty folder, which write reports as a failure instead of using a
    // relative path.
    std::filesystem::path home = ns::Sandbox::home();
    return home.empty() ? home : home / "PhotoAlbum";
}

void PhotoAlbum::setAccessDenied(bool d) {
    denied() = d;
}

void PhotoAlbum::saveImage(const Image& image, Completion completion) {
    std::optional<Error> error = write(image);
    if (!completion) return;
    ns::RunLoop::main().post([completion = std::move(completion), error] { completion(error); });
}

}  // namespace ui
