#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

namespace {

// The app's SMS and picture settings, and whether the member named by "id" is still valid
// (memberStatus 0); an unknown or disabled member gives his status, 1 when unknown.
nlohmann::json checkAppState(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId) return {{"retFlag", false}, {"retMsg", "缺少应用编号"}};
    auto apps = context.database.query("SELECT smsEnabled, picEnabled FROM apps WHERE appId = ?", {*appId});
    if (apps.empty()) return {{"retFlag", false}, {"retMsg", "应用不存在"}};

    nlohmann::json reply = {{"retFlag", true},
                            {"retMsg", "成功"},
                            {"smsEnabled", apps[0]["smsEnabled"]},
                            {"picEnabled", apps[0]["picEnabled"]},
                            {"memberStatus", 0}};
    if (auto memberId = integerMember(request, "id"); memberId && *memberId != 0) {
        auto members = context.database.query("SELECT status FROM members WHERE id = ? AND appId = ?",
                                              {*memberId, *appId});
        reply["memberStatus"] = members.empty() ? nlohmann::json(1) : members[0]["status"];
    }
    return reply;
}

}  // namespace

void registerSmsMethods(MethodRegistry& registry) {
    registry.registerMethod("sms.ws", "checkAppState", checkAppState);
}

}  // namespace platform_server
