/*
 * Describes a page template by its name and the addresses of its files. The database row gives the
 * seed folder, whose regular files are passed one by one to publishFile() and listed under the
 * base URL. An unknown template gives no description.
 */
#include "PlatformServer/PageTemplates.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "PlatformServer/SeedFiles.h"

namespace platform_server {

namespace fs = std::filesystem;

std::optional<nlohmann::json> pageTemplateDescription(Database& database, const std::string& templateId,
                                                      const std::string& baseUrl, const fs::path& filesDir) {
    // The id becomes a folder name and part of each address, so only digits pass: "12" does, "12a"
    // and "../x" do not.
    if (templateId.empty() ||
        !std::all_of(templateId.begin(), templateId.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    nlohmann::json rows;
    try {
        rows = database.query("SELECT name, folder FROM page_templates WHERE templateId = ?", {templateId});
    } catch (const std::runtime_error&) {
        return std::nullopt;  // a database seeded without templates
    }
    if (rows.empty()) return std::nullopt;

    const fs::path source = seedFolder(rows[0]["folder"].get<std::string>());
    const fs::path target = filesDir / "templates" / templateId;
    std::error_code ec;

    std::vector<std::string> names;
    // With the error code, an unreadable folder does not throw but leaves the list empty.
    for (const auto& entry : fs::directory_iterator(source, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    // Sorted because directory order is unspecified.
    std::sort(names.begin(), names.end());

    nlohmann::json files = nlohmann::json::array();
    for (const auto& name : names) {
        publishFile(source, target, name);
        files.push_back(baseUrl + "templates/" + templateId + "/" + name);
    }
    return nlohmann::json{{"files", files}, {"name", rows[0]["name"]}};
}

}  // namespace platform_server
