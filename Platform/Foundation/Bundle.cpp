/*
 * Answers resource lookups from one folder and info lookups from a small dictionary. Until a
 * folder is set, path lookups come back empty. One mutex guards both members, and it is held just
 * long enough to copy a value out or put one in, so no file access happens under it.
 */
#include "Platform/Foundation/Bundle.h"

#include "Platform/Foundation/FileManager.h"

namespace ns {

Bundle::Bundle() : info_{{"CFBundleVersion", "1.0"}} {}

Bundle& Bundle::mainBundle() {
    static Bundle bundle;
    return bundle;
}

void Bundle::setResourcePath(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    resources_ = folder;
}

std::filesystem::path Bundle::resourcePath() const {
    std::lock_guard lock(mutex_);
    return resources_;
}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view type) const {
    std::string file(name);
    if (!type.empty()) file.append(".").append(type);
    // Works on a copy of the folder, so a concurrent setResourcePath cannot change it halfway.
    // "appId" with type "plist" looks for appId.plist.
    const std::filesystem::path folder = resourcePath();
    if (file.empty() || folder.empty()) return std::nullopt;
    const auto path = folder / file;
    if (!FileManager::fileExists(path)) return std::nullopt;
    return path.string();
}

std::vector<std::string> Bundle::pathsForResources() const {
    const std::filesystem::path folder = resourcePath();
    std::vector<std::string> paths;
    if (folder.empty()) return paths;
    for (const auto& name : FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{})) {
        paths.push_back((folder / name).string());
    }
    return paths;
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The pointer leads into info_, so the value is copied before the lock is released.
    const Value* v = info_.find(key);
    return v ? *v : Value();
}

void Bundle::setInfoValue(std::string key, Value value) {
    std::lock_guard lock(mutex_);
    info_.set(std::move(key), std::move(value));
}

}  // namespace ns
