/*
 * Keeps passwords in a property list of services, each a dictionary from account to password. Each
 * read or change loads the whole file again, and a change writes all of it back. One mutex is held
 * from load to save, so two threads of this process cannot lose each other's changes.
 */
#include "Platform/UIKit/Keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/Value.h"

namespace ui {

namespace {

std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}

ns::Value load() {
    auto value = ns::PropertyList::dictionaryWithContentsOfFile(Keychain::file());
    // With no dictionary to read, callers start from an empty store.
    return value ? *value : ns::Value(ns::Dictionary{});
}

// Writes the store through a temporary file created with owner-only access, then renames it.
bool save(const ns::Value& store) {
    const auto path = Keychain::file();
    if (path.empty()) return false;
    auto bytes = ns::PropertyList::write(store);
    if (!bytes) return false;
    const auto folder = path.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Set on each save, since the folder may exist already or be created with wider permissions. A
    // folder that could not be created also fails here.
    if (::chmod(folder.c_str(), 0700) != 0) return false;

    // In the store's own folder, so the rename stays within one file system. mkstemp fills in the
    // name in place, and the later steps use it.
    std::string temp = (folder / ".keychain-XXXXXX").string();
    int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    for (size_t done = 0; ok && done < bytes->size();) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, bytes->data() + done, bytes->size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // The call comes before ok so that it runs even after a failed write; likewise close, which
    // must release the descriptor.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // The old store stays in place until the new one is complete.
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

std::filesystem::path Keychain::file() {
    const auto home = ns::Sandbox::home();
    if (home.empty()) return {};
    return home / "Library" / "Keychain" / "keychain.plist";
}

std::optional<std::string> Keychain::passwordForService(const std::string& service,
                                                        const std::string& account) {
    std::lock_guard lock(storeMutex());
    const ns::Value store = load();
    const ns::Value& item = store[service][account];
    if (!item.isString()) return std::nullopt;
    return std::string(item.string());
}

bool Keychain::setPassword(const std::string& password, const std::string& service,
                           const std::string& account) {
    std::lock_guard lock(storeMutex());
    ns::Value store = load();
    // An entry that is not a dictionary is replaced by a fresh one.
    ns::Value accounts = store[service].isDictionary() ? store[service] : ns::Value(ns::Dictionary{});
    accounts.set(account, password);
    store.set(service, accounts);
    return save(store);
}

bool Keychain::deletePassword(const std::string& service, const std::string& account) {
    std::lock_guard lock(storeMutex());
    ns::Value store = load();
    // Nothing to remove counts as success and leaves the file untouched.
    if (!store[service].contains(account)) return true;
    ns::Value accounts = store[service];
    accounts.dictionary().erase(account);
    store.set(service, accounts);
    return save(store);
}

}  // namespace ui
