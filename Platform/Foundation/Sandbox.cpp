/*
 * Keeps one process-wide home path behind a mutex and derives the fixed folders from it on each
 * request, so a later setHome changes what the folder getters return.
 */
#include "Platform/Foundation/Sandbox.h"

#include <mutex>

#include "Platform/Foundation/FileManager.h"

namespace fs = std::filesystem;

namespace ns {

namespace {

std::mutex mutex;
fs::path current;

constexpr const char* kFolders[] = {"Documents", "Library/Caches", "Library/Preferences", "tmp"};

fs::path under(const char* relative) {
    // home() returns a copy made under the lock, so the join needs no lock. An empty home has to
    // stay empty: joining it would give the relative path "Documents".
    const fs::path h = Sandbox::home();
    return h.empty() ? fs::path() : h / relative;
}

}  // namespace

bool Sandbox::setHome(const fs::path& home) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(home, ec);
    if (ec) return false;
    for (const char* folder : kFolders) {
        if (!FileManager::createDirectory(absolute / folder)) return false;
    }
    std::lock_guard lock(mutex);
    current = absolute;
    return true;
}

fs::path Sandbox::home() {
    std::lock_guard lock(mutex);
    return current;
}

fs::path Sandbox::documents() {
    return under(kFolders[0]);
}
fs::path Sandbox::caches() {
    return under(kFolders[1]);
}
fs::path Sandbox::preferences() {
    return under(kFolders[2]);
}
fs::path Sandbox::tmp() {
    return under(kFolders[3]);
}

}  // namespace ns
