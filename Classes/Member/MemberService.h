#pragma once

#include <string>

#include "Classes/ShareFunction/ServiceReply.h"

// One service call of the member screens, on the calling worker: the request dictionary as JSON,
// the reply's JSON object read back; absent when the call failed at the network, the server
// answered with an error page or a fault, or the reply holds no JSON object: the caller then shows
// kNetworkFailure.
namespace MemberService {

using ServiceReply::call;
using ServiceReply::kNetworkFailure;
using ServiceReply::message;
using ServiceReply::succeeded;

// The app id as a JSON number (its integer value), for the calls that send it so.
ns::Value appIdNumber(const std::string& appId);

}  // namespace MemberService
