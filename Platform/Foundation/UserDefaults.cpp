/*
 * Keeps settings in memory and rewrites their whole file on a change. Reads go through
 * objectForKey, which copies the value under mutex_, and the typed readers convert that copy
 * without the lock. Writes meet in setObject or removeObjectForKey, which change values_ and call
 * save while still holding the lock, so the file follows the order of the changes.
 */
#include "Platform/Foundation/UserDefaults.h"

#include <map>
#include <memory>

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"

namespace ns {

UserDefaults& UserDefaults::standardUserDefaults() {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<UserDefaults>> byFile;
    const auto folder = Sandbox::preferences();
    const auto file = folder.empty() ? std::filesystem::path() : folder / kFileName;
    std::lock_guard lock(mutex);
    // An empty preferences folder leads to the one entry for the empty path, whose settings live
    // in memory only. Entries are not removed, so returned references outlive a change of home.
    auto& slot = byFile[file];
    if (!slot) slot = std::make_unique<UserDefaults>(file);
    return *slot;
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    if (auto saved = PropertyList::dictionaryWithContentsOfFile(file_))
        values_ = std::move(saved->dictionary());
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* v = values_.find(key);
    return v ? *v : Value();
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    const Value v = objectForKey(key);
    if (v.isString()) return std::string(v.string());
    if (v.isNumber() || v.isBoolean()) return v.description();
    return std::nullopt;
}

bool UserDefaults::boolForKey(std::string_view key) const {
    return objectForKey(key).boolValue();
}

long long UserDefaults::integerForKey(std::string_view key) const {
    return objectForKey(key).longLongValue();
}

bool UserDefaults::setObject(Value value, std::string key) {
    // This must come before the lock: removeObjectForKey takes mutex_ itself, and one thread
    // cannot lock a std::mutex twice.
    if (value.isMissing()) return removeObjectForKey(key);
    if (!PropertyList::write(value)) return false;
    std::lock_guard lock(mutex_);
    // The new value stays in memory even when save fails and the answer is false.
    values_.set(std::move(key), std::move(value));
    return save();
}

bool UserDefaults::setBool(bool value, std::string key) {
    return setObject(Value(value), std::move(key));
}

bool UserDefaults::setInteger(long long value, std::string key) {
    return setObject(Value(value), std::move(key));
}

bool UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
    return save();
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    return save();
}

bool UserDefaults::save() {
    return !file_.empty() && PropertyList::writeToFile(Value(values_), file_);
}

}  // namespace ns
