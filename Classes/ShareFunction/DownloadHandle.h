#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

// Downloads the files of a built app synchronously into a folder, and moves a finished download into
// the app's folder. It keeps no state.
class DownloadHandle {
public:
    // GETs the address with a fresh random token and writes a 2xx reply's body once into the
    // staging folder, under the address's plain name (PlainName::ofAddress); an address without one
    // is refused before anything is sent. A ".json" file is written only when it reads as a JSON
    // object. A written file survives a killed process at once, and a power cut after
    // moveFilesToRes; one that a killed process was writing is downloaded again by the next load.
    bool downloadFileToRes(const std::string& url, const std::filesystem::path& dir);
    // Downloads every address as above, a few at a time; fileArrived(n) follows each written file,
    // n counting up from 1, one call at a time. Of addresses with the same name only the last is
    // fetched, so it is the one kept. False at the first failure, after which no more downloads
    // start.
    bool downloadFilesToRes(const std::vector<std::string>& urls, const std::filesystem::path& dir,
                            const std::function<void(size_t)>& fileArrived);
    // The addresses of a file list's entries, without line breaks; none when an entry is no http(s)
    // address: every listed file must arrive.
    static std::optional<std::vector<std::string>> addressesOfList(const ns::Array& entries);
    // Makes sure the folder exists (creating it with its parents and marking it); false when a
    // file occupies the path.
    bool downloadFileToRes(const std::filesystem::path& dir);
    // Marks dir, puts the files downloaded into temp on disk with one sync, then moves each of them
    // into dir, replacing a file of the same name in one step (folders inside temp stay). False
    // when the sync or a move failed; the files moved before stay moved.
    bool moveFilesToRes(const std::filesystem::path& temp, const std::filesystem::path& dir);

    // Ten letters, each drawn uniformly from "A" to "Z".
    std::string randomString();
    // Marks an existing file or folder so that the device's backup leaves it out.
    bool addSkipBackupAttributeToItemAtURL(const std::filesystem::path& path);
};
