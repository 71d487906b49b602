/*
 * Prepares the member's contact requests and sends them to member.ws; the contacts request asks
 * for page 1 with 1000 entries, which replaces paging.
 */
#include "Classes/Shop/AddressService.h"

namespace AddressService {

std::optional<ns::Value> call(const std::string& method, const ns::Value& request) {
    return ServiceReply::lenientCall("member.ws", method, request);
}

ns::Value contactsRequest() {
    return ServiceReply::memberRequest({{"pageSize", "1000"}, {"currPage", "1"}});
}

ns::Value deleteRequest(const std::string& id) {
    return ServiceReply::memberRequest({{"id", id}});
}

}  // namespace AddressService
