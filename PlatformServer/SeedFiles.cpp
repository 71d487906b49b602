#include "PlatformServer/SeedFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "PlatformServer/Server.h"

namespace platform_server {

bool publishSeedFiles(const std::filesystem::path& from, const std::filesystem::path& filesDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return true;
    bool ok = true;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path target = filesDir / fs::relative(it->path(), from, ec);
        if (ec || fs::exists(target, ec)) continue;
        fs::create_directories(target.parent_path(), ec);
        ok = fs::copy_file(it->path(), target, ec) && ok;
    }
    return ok && !ec;
}

std::filesystem::path seedFolder(const std::string& folder) {
    std::filesystem::path p(folder);
    if (p.is_absolute()) return p;
    return Server::defaultSeedDir().parent_path().parent_path() / p;
}

void publishFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 const std::string& name, const std::string& serverAddress) {
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (std::filesystem::exists(target / name, ec)) return;
    if (serverAddress.empty() || std::filesystem::path(name).extension() != ".json") {
        std::filesystem::copy_file(source / name, target / name, ec);
        return;
    }
    std::ifstream in(source / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const std::string marker = "{{server}}/";
    for (size_t at = 0; (at = content.find(marker, at)) != std::string::npos; at += serverAddress.size())
        content.replace(at, marker.size(), serverAddress);
    const auto partial = target / (name + ".part");
    std::ofstream(partial, std::ios::binary) << content;
    std::filesystem::rename(partial, target / name, ec);
}

}  // namespace platform_server
