#include "Classes/Preview/PreviewService.h"

#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace PreviewService {

std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request) {
    auto json = JSONRepresentation(request);
    auto reply = ServiceCall::send(serviceFile, method, json.value_or("{}"));
    if (!reply) return std::nullopt;
    auto value = JSONValue(*reply);
    if (!value || !value->isDictionary()) return ns::Value(ns::Dictionary{});
    return value;
}

bool succeeded(const ns::Value& reply) {
    return reply["retFlag"].boolValue();
}

std::string message(const ns::Value& reply, const std::string& fallback) {
    const ns::Value& m = reply["retMsg"];
    if (!m.isString() || m.string().empty()) return fallback;
    return m.string();
}

}  // namespace PreviewService
