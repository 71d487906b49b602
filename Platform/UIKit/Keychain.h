#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ui {

// The secure credential store: generic passwords by service and account, kept in one property
// list file of the sandbox (Library/Keychain/keychain.plist) that only its owner may read or
// write (mode 0600, in a folder of mode 0700). Safe to use from any thread.
class Keychain {
public:
    static std::optional<std::string> passwordForService(const std::string& service,
                                                         const std::string& account);
    // Adds or replaces the item; false when the store cannot be written.
    static bool setPassword(const std::string& password, const std::string& service,
                            const std::string& account);
    // True when the item is gone afterwards.
    static bool deletePassword(const std::string& service, const std::string& account);

    // The store's file under the current home (the empty path while no home is set).
    static std::filesystem::path file();
};

}  // namespace ui
