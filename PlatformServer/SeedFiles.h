#pragma once

#include <filesystem>

namespace platform_server {

// Copies every regular file under a seed folder to the same place under the files folder, when
// nothing is there yet (a test may have put its own version there). False when a copy failed.
bool publishSeedFiles(const std::filesystem::path& from, const std::filesystem::path& filesDir);

}  // namespace platform_server
