/*
 * Wraps std::filesystem and, where finer control is needed, direct system calls. The
 * std::filesystem calls take an error_code, so their failures become return values. Copy, move and
 * remove share itemExists as their precondition, and a move between file systems is built from the
 * other two. Reading and writing work on descriptors, with loops that survive interrupted and
 * partial transfers. The write methods can start writeback early, and synchronizeFiles later waits
 * for it and makes the folder durable.
 */
#include "Platform/Foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "Platform/Foundation/Text.h"

namespace fs = std::filesystem;

namespace ns {

namespace {

// One write may take only part of the bytes, so the rest is offered again until nothing is left. A
// signal that interrupts the call before anything was written is no failure.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Looks at the item itself, not at a link's target, so a dangling link counts as existing here
// although fileExists denies it.
bool itemExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

bool FileManager::fileExists(const Path& path, bool* isDirectory) {
    std::error_code ec;
    const auto st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return false;
    if (isDirectory) *isDirectory = fs::is_directory(st);
    return true;
}

bool FileManager::createDirectory(const Path& path, bool withIntermediates) {
    std::error_code ec;
    if (withIntermediates) {
        fs::create_directories(path, ec);
    } else {
        fs::create_directory(path, ec);
    }
    // A folder that was already there is no error for either call, so the final check decides.
    return !ec && fs::is_directory(path, ec);
}

bool FileManager::removeItem(const Path& path) {
    // remove_all reports no error for a missing path, so absence has to be found out beforehand.
    if (!itemExists(path)) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

bool FileManager::copyItem(const Path& from, const Path& to) {
    if (!itemExists(from) || itemExists(to)) return false;
    std::error_code ec;
    // Links are copied as links; without copy_symlinks their targets would be copied instead.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        fs::remove_all(to, ec);
        return false;
    }
    return true;
}

bool FileManager::moveItem(const Path& from, const Path& to) {
    // rename would silently replace an existing file, hence the check of the destination.
    if (!itemExists(from) || itemExists(to)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Only a move to another file system falls back to copying; the source is removed once the
    // copy is complete.
    if (ec != std::errc::cross_device_link) return false;
    return copyItem(from, to) && removeItem(from);
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(const Path& path) {
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    // A failing increment turns the iterator into the end iterator and leaves the loop, so the
    // error is caught by the check after it.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    if (ec) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<uint64_t> FileManager::fileSize(const Path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

uint64_t FileManager::folderSize(const Path& path) {
    uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(path, ec);
    // An error ends the walk and the sum so far is returned: 0 for a folder that cannot be opened.
    // A file whose size cannot be read is merely left out.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError) && !it->is_symlink(sizeError)) {
            const auto size = it->file_size(sizeError);
            if (!sizeError) total += size;
        }
    }
    return total;
}

std::optional<std::string> FileManager::readFile(const Path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> content;
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes;
        // The size only reserves memory. Reading goes on until the end of the file, so one that
        // grew or reports size 0 is still read whole.
        bytes.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // Content stays absent, so bytes read before the error are not passed off as the file.
            if (n < 0) break;
            if (n == 0) {
                content = std::move(bytes);
                break;
            }
            bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return content;
}

std::optional<std::string> FileManager::readTextFile(const Path& path) {
    auto content = readFile(path);
    if (content && !isValidUtf8(*content)) return std::nullopt;
    return content;
}

bool FileManager::writeFile(const Path& path, std::string_view bytes, Writeback writeback) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    if (ok && writeback == Writeback::StartNow) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // close comes first in the expression so that it also runs after a failed write; its own error
    // counts as a failure too.
    return (::close(fd) == 0) && ok;
}

bool FileManager::writeFileAtomically(const Path& path, std::string_view bytes, Writeback writeback) {
    // A path ending in a slash names no file.
    if (path.filename().empty()) return false;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the six X in temp itself, so rename and unlink below use the real name.
    // For "a.plist" it starts with ".a.plist.".
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file readable by its owner alone, so the usual mode is set explicitly.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes);
    // Only a start: a file system without it loses nothing but time.
    if (ok && writeback == Writeback::StartNow) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool FileManager::synchronizeFiles(const Path& folder, const std::vector<std::string>& names) {
    // Every file's writeback is started before the first wait, so that the disk sees them together.
    std::vector<int> fds;
    fds.reserve(names.size());
    bool ok = true;
    for (const auto& name : names) {
        const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) ok = false;
        if (fd >= 0) fds.push_back(fd);
        // Stops at the first failure, yet falls through to the next loop, which closes what was
        // opened.
        if (!ok) break;
    }
    constexpr unsigned kWriteAndWait =
        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    for (const int fd : fds) {
        // Once ok is false the waiting is skipped, but the remaining descriptors are still closed.
        ok = ok && ::sync_file_range(fd, 0, 0, kWriteAndWait) == 0;
        ::close(fd);
    }
    if (!ok) return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool FileManager::addSkipBackupAttribute(const Path& path) {
    const char one = 1;
    // Setting it again would change the item on disk for nothing.
    char now = 0;
    // A return of 1 means a value of exactly one byte; a missing attribute or a longer value gives
    // -1 and is written below.
    if (::getxattr(path.c_str(), kSkipBackupAttribute, &now, 1) == 1 && now == one) return true;
    return ::setxattr(path.c_str(), kSkipBackupAttribute, &one, 1, 0) == 0;
}

}  // namespace ns
