#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace ns {

// Saved settings: a dictionary kept as an XML property list file. Every change is written to the
// file at once and atomically, so a killed process leaves the file as it was before or after the
// change; no change waits for a sync of the disk. Safe to use from any thread.
class UserDefaults {
public:
    // The settings of the sandbox: Library/Preferences/UserDefaults.plist under the current home.
    // A new home gives another instance; earlier ones stay valid.
    static UserDefaults& standardUserDefaults();
    static constexpr const char* kFileName = "UserDefaults.plist";

    // Loads the file when it holds a dictionary; otherwise starts empty.
    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The missing value when the key is absent.
    Value objectForKey(std::string_view key) const;
    // A text, or a number or boolean as its text ("1" for true); absent otherwise.
    std::optional<std::string> stringForKey(std::string_view key) const;
    // Booleans, numbers and texts convert as the platform reads them; absent keys give false / 0.
    bool boolForKey(std::string_view key) const;
    long long integerForKey(std::string_view key) const;

    // A missing value removes the key. A value that a property list cannot hold (null anywhere
    // in it, a text that is not UTF-8) is refused: nothing changes and the answer is false.
    // Otherwise the answer tells whether the file was written.
    bool setObject(Value value, std::string key);
    bool setBool(bool value, std::string key);
    bool setInteger(long long value, std::string key);
    bool removeObjectForKey(std::string_view key);
    // Writes the settings to the file; false when that fails.
    bool synchronize();

    const std::filesystem::path& file() const { return file_; }

private:
    bool save();  // under mutex_

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    Dictionary values_;
};

}  // namespace ns
