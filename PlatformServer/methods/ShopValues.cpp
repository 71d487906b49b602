#include "PlatformServer/methods/ShopValues.h"

#include <cstdio>

#include "PlatformServer/SeedFiles.h"

namespace platform_server::shop_values {

std::string money(long long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    return text;
}

std::string publishedPicture(MethodContext& context, long long appId, const std::string& name) {
    auto apps = context.database.query("SELECT folder FROM built_apps WHERE appId = ?", {appId});
    if (!apps.empty())
        publishFile(seedFolder(apps[0]["folder"].get<std::string>()),
                    context.filesDir / "apps" / std::to_string(appId), name);
    return context.baseUrl + "apps/" + std::to_string(appId) + "/" + name;
}

}  // namespace platform_server::shop_values
