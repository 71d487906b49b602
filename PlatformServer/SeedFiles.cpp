#include "PlatformServer/SeedFiles.h"

#include <system_error>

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

}  // namespace platform_server
