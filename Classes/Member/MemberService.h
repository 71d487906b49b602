#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// One service call of the member screens, on the calling worker: the request dictionary as JSON,
// the reply's JSON object read back.
namespace MemberService {

// The text every member screen shows when a call brings no reply.
inline constexpr const char* kNetworkFailure = "网络连接失败！";

// The reply object; absent when the call failed at the network, the server answered with an error
// page or a fault, or the reply holds no JSON object: the caller then shows kNetworkFailure.
std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request);

// Whether the reply's retFlag reads as true.
bool succeeded(const ns::Value& reply);

// The reply's retMsg, or the fallback when it is missing or empty.
std::string message(const ns::Value& reply, const std::string& fallback);

// The app id as a JSON number (its integer value), for the calls that send it so.
ns::Value appIdNumber(const std::string& appId);

}  // namespace MemberService
