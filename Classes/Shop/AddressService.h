#pragma once

#include <optional>
#include <string>

#include "Classes/ShareFunction/ServiceReply.h"

// The member's contact services of member.ws (contacts, deleteContact, saveOrUpdateContact), called
// on a worker.
namespace AddressService {

// The reply's JSON object: an empty dictionary when the reply holds no readable object; absent when
// no reply came.
std::optional<ns::Value> call(const std::string& method, const ns::Value& request);

// The requests of the signed-in member of the open app.
ns::Value contactsRequest();
ns::Value deleteRequest(const std::string& id);

}  // namespace AddressService
