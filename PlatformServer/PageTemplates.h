#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "PlatformServer/Database.h"

namespace platform_server {

// The description of a page template that GET /getMobilePageJson?templateId=<id> answers:
// {"files": [absolute URLs of its files], "name": "<its page file>"}. The files are published under
// files/templates/<id>/ (each copied from the template's folder when it is not there yet, so that a
// test may replace a served file). Nothing for an id that is not a known template.
std::optional<nlohmann::json> pageTemplateDescription(Database& database, const std::string& templateId,
                                                      const std::string& baseUrl,
                                                      const std::filesystem::path& filesDir);

}  // namespace platform_server
