#include "Classes/Products/ProductService.h"

#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace ProductService {

std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request) {
    auto reply = ServiceCall::send(serviceFile, method, JSONRepresentation(request).value_or("{}"));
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

}  // namespace ProductService
