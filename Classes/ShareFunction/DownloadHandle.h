#pragma once

#include <filesystem>
#include <string>

// Downloads one file of a built app synchronously into a folder. It keeps no state.
class DownloadHandle {
public:
    // GETs the address with a fresh random token and writes a 2xx reply's body atomically to the
    // folder, under the address's plain name (PlainName::ofAddress); an address without one is
    // refused before anything is sent. A ".json" file is written only when it reads as a JSON
    // object.
    bool downloadFileToRes(const std::string& url, const std::filesystem::path& dir);
    // Makes sure the folder exists (creating it with its parents and marking it); false when a
    // file occupies the path.
    bool downloadFileToRes(const std::filesystem::path& dir);

    // Ten letters, each drawn uniformly from "A" to "Z".
    std::string randomString();
    // Marks an existing file or folder so that the device's backup leaves it out.
    bool addSkipBackupAttributeToItemAtURL(const std::filesystem::path& path);
};
