#include "Classes/Shop/ShopService.h"

#include "Classes/ShareFunction/AppState.h"

namespace ShopService {

ns::Value memberRequest(ns::Dictionary members) {
    const auto& app = AppState::shared();
    ns::Value request(ns::Dictionary{{"appId", app.myCilentFlag}, {"memberId", app.userId}});
    for (const auto& [key, value] : members) request.set(key, value);
    return request;
}

std::optional<ns::Value> call(const std::string& method, const ns::Value& request) {
    return ServiceReply::call("business.ws", method, request, ServiceReply::Unreadable::EmptyUnlessBlank);
}

}  // namespace ShopService
