/*
 * Copies seed files into served folders and leaves alone what is already there. publishSeedFiles()
 * walks a whole tree and publishFile() takes one file; both end in copyFile(), which rewrites the
 * server marker in JSON and XML files when an address is given and copies the bytes unchanged
 * otherwise.
 */
#include "PlatformServer/SeedFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "PlatformServer/Server.h"

namespace platform_server {

namespace {

namespace fs = std::filesystem;

// The texts that may name the server: an app's pages (JSON) and the feeds (XML).
bool mayNameServer(const fs::path& file) {
    const fs::path extension = file.extension();
    return extension == ".json" || extension == ".xml";
}

// Writes the file's text with every "{{server}}/" made the server address (through a partial file,
// so that a reader never sees half of it).
bool copyNamingServer(const fs::path& source, const fs::path& target, const std::string& serverAddress) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const std::string marker = "{{server}}/";
    // The search goes on behind the inserted address, so inserted text is not searched again. The
    // marker's slash is replaced too, so the address has to end in one.
    for (size_t at = 0; (at = content.find(marker, at)) != std::string::npos; at += serverAddress.size())
        content.replace(at, marker.size(), serverAddress);
    fs::path partial = target;
    // Beside the target, so that the rename stays within one file system.
    partial += ".part";
    // The stream is a temporary, closed before the rename below.
    if (!(std::ofstream(partial, std::ios::binary) << content)) return false;
    std::error_code ec;
    fs::rename(partial, target, ec);
    return !ec;
}

bool copyFile(const fs::path& source, const fs::path& target, const std::string& serverAddress) {
    if (!serverAddress.empty() && mayNameServer(source))
        return copyNamingServer(source, target, serverAddress);
    std::error_code ec;
    return fs::copy_file(source, target, ec);
}

}  // namespace

bool publishSeedFiles(const fs::path& from, const fs::path& filesDir, const std::string& serverAddress) {
    std::error_code ec;
    // A missing seed folder is no failure.
    if (!fs::is_directory(from, ec)) return true;
    bool ok = true;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path target = filesDir / fs::relative(it->path(), from, ec);
        if (ec || fs::exists(target, ec)) continue;
        fs::create_directories(target.parent_path(), ec);
        // copyFile() stands before ok so that it still runs after an earlier file failed.
        ok = copyFile(it->path(), target, serverAddress) && ok;
    }
    return ok && !ec;
}

fs::path seedFolder(const std::string& folder) {
    fs::path p(folder);
    if (p.is_absolute()) return p;
    // Two levels up: a seed folder <root>/a/b gives <root>.
    return Server::defaultSeedDir().parent_path().parent_path() / p;
}

void publishFile(const fs::path& source, const fs::path& target, const std::string& name,
                 const std::string& serverAddress) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (fs::exists(target / name, ec)) return;
    // A failed copy is not reported to the caller.
    copyFile(source / name, target / name, serverAddress);
}

}  // namespace platform_server
