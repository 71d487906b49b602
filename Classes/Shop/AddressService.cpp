#include "Classes/Shop/AddressService.h"

#include "Classes/ShareFunction/AppState.h"

namespace AddressService {

std::optional<ns::Value> call(const std::string& method, const ns::Value& request) {
    return ServiceReply::call("member.ws", method, request, ServiceReply::Unreadable::EmptyUnlessBlank);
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
    const bool succeeded = ServiceReply::succeeded(*reply);
    return {succeeded, ServiceReply::message(*reply, succeeded ? successText : failureText)};
}

}  // namespace AddressService
