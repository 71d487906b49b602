#pragma once

#include <filesystem>

namespace ns {

// The application's sandbox: one home folder chosen at start (a temporary folder in tests) with
// Documents, Library/Caches, Library/Preferences and tmp in it. Until a home is set every folder
// is the empty path, so nothing is written anywhere.
class Sandbox {
public:
    // Chooses the home and creates its folders; when they cannot be created the answer is false
    // and the home stays as it was.
    static bool setHome(const std::filesystem::path& home);
    static std::filesystem::path home();
    static std::filesystem::path documents();
    static std::filesystem::path caches();
    static std::filesystem::path preferences();
    static std::filesystem::path tmp();
};

}  // namespace ns
