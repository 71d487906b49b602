#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

// File operations of the application. Failures answer false or an absent value, never throw.
class FileManager {
public:
    using Path = std::filesystem::path;

    // Follows symbolic links; isDirectory, when given, tells whether the item is a folder.
    static bool fileExists(const Path& path, bool* isDirectory = nullptr);
    // True when the folder exists afterwards; false when the path is a file or a parent is missing
    // (without intermediates).
    static bool createDirectory(const Path& path, bool withIntermediates = true);
    // A file, or a folder with everything in it. False when nothing was there.
    static bool removeItem(const Path& path);
    // A file, or a folder recursively. False when the destination exists already; a failed copy
    // leaves no partial destination behind.
    static bool copyItem(const Path& from, const Path& to);
    // False when the destination exists already. Works across file systems.
    static bool moveItem(const Path& from, const Path& to);
    // Names (not paths) of the items in a folder, sorted; absent when it is not a readable folder.
    static std::optional<std::vector<std::string>> contentsOfDirectory(const Path& path);

    static std::optional<uint64_t> fileSize(const Path& path);
    // Sum of the sizes of the regular files under the folder (links are not followed).
    static uint64_t folderSize(const Path& path);

    // The whole content of a regular file.
    static std::optional<std::string> readFile(const Path& path);
    // The same, absent unless the content is UTF-8.
    static std::optional<std::string> readTextFile(const Path& path);
    // When a written file's bytes head for the disk: when the system sees fit, or at once (without
    // waiting for them), so that a later synchronizeFiles finds them written or on the way.
    enum class Writeback { Later, StartNow };
    // Writes the bytes over the path's file (creating it), in place: a process killed meanwhile may
    // leave it cut short. For a staging folder whose files are put in place once all are written.
    static bool writeFile(const Path& path, std::string_view bytes, Writeback writeback = Writeback::Later);
    // Writes a temporary file in the same folder and renames it over the path, so the path holds
    // either its old content or the whole new one, also after the process is killed. The folder must
    // exist. Nothing is synced: a write that must survive a power cut is followed by
    // synchronizeFiles, which serves any number of writes at once.
    static bool writeFileAtomically(const Path& path, std::string_view bytes,
                                    Writeback writeback = Writeback::Later);
    // Puts the named files of a folder and the folder on disk with one sync: the files' bytes are
    // written and waited for, then the folder's sync commits the file system's journal (which holds
    // the files' entries, sizes and places, and is committed in order) and empties the disk's
    // cache. Other files of the file system are left to their own pace. False when a file or the
    // folder cannot be opened or synced.
    static bool synchronizeFiles(const Path& folder, const std::vector<std::string>& names);

    // Marks an item as not to be backed up: the extended attribute "com.apple.MobileBackup" = 1
    // (in the user name space). False when the file system does not take it or the item is missing.
    static bool addSkipBackupAttribute(const Path& path);
    // The attribute name as this system stores it.
    static constexpr const char* kSkipBackupAttribute = "user.com.apple.MobileBackup";
};

}  // namespace ns
