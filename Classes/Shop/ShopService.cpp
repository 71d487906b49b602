/*
 * Routes each call to business.ws; reading the reply is left to ServiceReply.
 */
#include "Classes/Shop/ShopService.h"

namespace ShopService {

std::optional<ns::Value> call(const std::string& method, const ns::Value& request) {
    return ServiceReply::lenientCall("business.ws", method, request);
}

}  // namespace ShopService
