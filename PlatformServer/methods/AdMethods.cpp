#include <string>

#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

namespace {

// A tap on the recommendation button of an app ("type" "1").
nlohmann::json index(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    auto type = request.is_object() ? request.value("type", nlohmann::json()) : nlohmann::json();
    if (!appId || !type.is_string() || type.get<std::string>().empty())
        return {{"retFlag", false}, {"retMsg", "参数无效"}};
    context.database.run("INSERT INTO ad_clicks (appId, type, imei) VALUES (?, ?, ?)",
                         {*appId, type, context.header("imei")});
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

}  // namespace

void registerAdMethods(MethodRegistry& registry) {
    registry.registerMethod("ad.ws", "index", index);
}

}  // namespace platform_server
