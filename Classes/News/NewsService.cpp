#include "Classes/News/NewsService.h"

#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace NewsService {

std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request) {
    auto reply = ServiceCall::send(serviceFile, method, JSONRepresentation(request).value_or("{}"));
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

long long pageCount(long long total, long long pageSize) {
    if (pageSize == 0) return 1;
    return (total - 1) / pageSize + 1;
}

}  // namespace NewsService
