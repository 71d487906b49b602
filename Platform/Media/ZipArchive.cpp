/*
 * Unpacks in two passes over the archive: the first lists the entries and checks their names, the
 * second writes them in the same order. One refused name stops the work before anything is
 * created. A failure in the second pass leaves the files already written in place.
 */
#include "Platform/Media/ZipArchive.h"

#include <minizip/unzip.h>

#include <fstream>
#include <vector>

namespace media {

namespace {

struct Entry {
    std::string name;
    bool link = false;
};

bool readEntries(unzFile zip, std::vector<Entry>& out) {
    if (unzGoToFirstFile(zip) != UNZ_OK) return false;
    do {
        unz_file_info64 info{};
        char name[4096];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // Entries made on Unix keep their file mode in the high half of the external attributes.
        bool unixEntry = (info.version >> 8) == 3;
        // The mask isolates the file type: mode 0120777 gives 0120000, a link, while 0100644 gives
        // 0100000, a regular file.
        bool link = unixEntry && ((info.external_fa >> 16) & 0170000) == 0120000;
        out.push_back({name, link});
    } while (unzGoToNextFile(zip) == UNZ_OK);
    return true;
}

}  // namespace

// Refuses links, absolute names, drive prefixes such as C:x and any path part that is exactly two
// dots. So a/../b is refused and a..b is accepted.
bool ZipArchive::isSafeEntry(const std::string& name, bool symbolicLink) {
    if (symbolicLink || name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool ZipArchive::unpack(const std::filesystem::path& archive, const std::filesystem::path& destination,
                        bool overwrite) {
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) return false;
    std::vector<Entry> entries;
    bool ok = readEntries(zip, entries);
    for (const auto& e : entries) ok = ok && isSafeEntry(e.name, e.link);
    std::error_code ec;
    if (ok) std::filesystem::create_directories(destination, ec);
    ok = ok && !ec && unzGoToFirstFile(zip) == UNZ_OK;
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        // Advancing at the top keeps the archive's position in step with i, even after a continue.
        if (i > 0) ok = unzGoToNextFile(zip) == UNZ_OK;
        if (!ok) break;
        std::filesystem::path target = destination / entries[i].name;
        // back() needs a non-empty name, which the check above ensures.
        if (entries[i].name.back() == '/' || entries[i].name.back() == '\\') {
            std::filesystem::create_directories(target, ec);
            ok = !ec;
            continue;
        }
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) return unzClose(zip), false;
        // A file that is kept counts as success.
        if (!overwrite && std::filesystem::exists(target)) continue;
        if (unzOpenCurrentFile(zip) != UNZ_OK) {
            ok = false;
            break;
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        char piece[16384];
        int n = 0;
        while (out && (n = unzReadCurrentFile(zip, piece, sizeof piece)) > 0) out.write(piece, n);
        // The read loop ends with 0 at the end of the entry and a negative number on error.
        ok = out.good() && n == 0;
        // Closing a fully read entry also reports a checksum mismatch.
        if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    }
    unzClose(zip);
    return ok;
}

}  // namespace media
