#include "Classes/Shop/ShopService.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace ShopService {

ns::Value memberRequest(ns::Dictionary members) {
    const auto& app = AppState::shared();
    ns::Value request(ns::Dictionary{{"appId", app.myCilentFlag}, {"memberId", app.userId}});
    for (const auto& [key, value] : members) request.set(key, value);
    return request;
}

std::optional<ns::Value> call(const std::string& method, const ns::Value& request) {
    auto reply = ServiceCall::send("business.ws", method, JSONRepresentation(request).value_or("{}"));
    if (!reply || reply->empty()) return std::nullopt;
    auto value = JSONValue(*reply);
    if (!value || !value->isDictionary()) return ns::Value(ns::Dictionary{});
    return value;
}

bool hasValues(const std::optional<ns::Value>& reply) {
    return reply && reply->isDictionary() && !reply->dictionary().empty();
}

std::string message(const ns::Value& reply, const std::string& fallback) {
    const ns::Value& m = reply["retMsg"];
    if (m.isMissing() || m.isNull()) return fallback;
    std::string text = m.description();
    return text.empty() ? fallback : text;
}

}  // namespace ShopService
