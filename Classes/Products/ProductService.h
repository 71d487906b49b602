#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// One service call of the product screens, on the calling worker.
namespace ProductService {

inline constexpr const char* kNetworkFailure = "网络连接失败！";

// The reply's JSON object: an empty dictionary when the reply holds no readable object; absent
// when no reply came (the call failed at the network or brought no text).
std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request);

// Whether the reply holds any value.
bool hasValues(const std::optional<ns::Value>& reply);
// The reply's retMsg, or the fallback when it is missing or empty.
std::string message(const ns::Value& reply, const std::string& fallback);

}  // namespace ProductService
