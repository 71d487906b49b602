#include "Classes/Member/MemberService.h"

#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace MemberService {

std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request) {
    auto json = JSONRepresentation(request);
    auto reply = ServiceCall::send(serviceFile, method, json.value_or("{}"));
    if (!reply || reply->empty()) return std::nullopt;
    auto value = JSONValue(*reply);
    if (!value || !value->isDictionary()) return std::nullopt;
    return value;
}

bool succeeded(const ns::Value& reply) {
    return reply["retFlag"].boolValue();
}

std::string message(const ns::Value& reply, const std::string& fallback) {
    const ns::Value& m = reply["retMsg"];
    if (m.isMissing() || m.isNull()) return fallback;
    std::string text = m.description();
    return text.empty() ? fallback : text;
}

ns::Value appIdNumber(const std::string& appId) {
    return ns::Value(static_cast<long long>(ns::textIntValue(appId)));
}

}  // namespace MemberService
