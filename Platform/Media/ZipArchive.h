#pragma once

#include <filesystem>
#include <string>

namespace media {

// Unpacking of ZIP archives (minizip).
class ZipArchive {
public:
    // Whether an entry may be unpacked: no absolute name, drive letter or ".." component, and no
    // symbolic link.
    static bool isSafeEntry(const std::string& name, bool symbolicLink);
    // Unpacks every entry into the folder (created when missing). An archive that cannot be read
    // or that holds an entry refused by isSafeEntry unpacks nothing and gives false.
    static bool unpack(const std::filesystem::path& archive, const std::filesystem::path& destination,
                       bool overwrite);
};

}  // namespace media
