#include "Classes/Shop/AddressService.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace AddressService {

std::optional<ns::Value> call(const std::string& method, const ns::Value& request) {
    auto reply = ServiceCall::send("member.ws", method, JSONRepresentation(request).value_or("{}"));
    if (!reply || reply->empty()) return std::nullopt;
    auto value = JSONValue(*reply);
    if (!value || !value->isDictionary()) return ns::Value(ns::Dictionary{});
    return value;
}

ns::Value contactsRequest() {
    const auto& app = AppState::shared();
    return ns::Value(ns::Dictionary{
        {"appId", app.myCilentFlag}, {"memberId", app.userId}, {"pageSize", "1000"}, {"currPage", "1"}});
}

ns::Value deleteRequest(const std::string& id) {
    const auto& app = AppState::shared();
    return ns::Value(ns::Dictionary{{"appId", app.myCilentFlag}, {"id", id}, {"memberId", app.userId}});
}

Outcome outcome(const std::optional<ns::Value>& reply, const std::string& successText,
                const std::string& failureText) {
    if (!reply) return {false, kNetworkFailure};
    const bool succeeded = (*reply)["retFlag"].boolValue();
    const ns::Value& retMsg = (*reply)["retMsg"];
    std::string message = retMsg.isMissing() || retMsg.isNull() ? std::string() : retMsg.description();
    if (message.empty()) message = succeeded ? successText : failureText;
    return {succeeded, message};
}

}  // namespace AddressService
