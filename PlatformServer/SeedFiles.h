#pragma once

#include <filesystem>
#include <string>

namespace platform_server {

// Copies every regular file under a seed folder to the same place under the files folder, when
// nothing is there yet (a test may have put its own version there). In a JSON or XML file,
// "{{server}}/" becomes the server address when one is given (the feeds' links to their pages).
// False when a copy failed.
bool publishSeedFiles(const std::filesystem::path& from, const std::filesystem::path& filesDir,
                      const std::string& serverAddress = {});

// A folder named in the seed data: relative folders are taken from the repository root.
std::filesystem::path seedFolder(const std::string& folder);

// Copies one file of a seed folder into a served folder when it is not there yet (a test may have
// put its own version there). In a JSON or XML file, "{{server}}/" becomes the server address when
// one is given, so that an app's pages can name what the server itself serves (feeds).
void publishFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 const std::string& name, const std::string& serverAddress = {});

}  // namespace platform_server
