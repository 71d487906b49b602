#pragma once

#include <optional>
#include <string>

#include "Classes/ShareFunction/ServiceReply.h"

// The member's contact services of member.ws (contacts, deleteContact, saveOrUpdateContact), called
// on a worker.
namespace AddressService {

using ServiceReply::kNetworkFailure;

// The reply's JSON object: an empty dictionary when the reply holds no readable object; absent when
// no reply came.
std::optional<ns::Value> call(const std::string& method, const ns::Value& request);

// The requests of the signed-in member of the open app.
ns::Value contactsRequest();
ns::Value deleteRequest(const std::string& id);

// What a delete or save came to, and the text that tells the member: retMsg when the reply has one,
// else the success or failure text; "网络连接失败！" when no reply came.
struct Outcome {
    bool succeeded = false;
    std::string message;
};
Outcome outcome(const std::optional<ns::Value>& reply, const std::string& successText,
                const std::string& failureText);

}  // namespace AddressService
