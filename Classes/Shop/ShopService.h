#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// The business.ws calls of the cart and order screens, on the calling worker.
namespace ShopService {

inline constexpr const char* kNetworkFailure = "网络连接失败！";

// A request of the open app and the signed-in member ({appId, memberId}) with the members given.
ns::Value memberRequest(ns::Dictionary members = {});

// The reply's JSON object: an empty dictionary when the reply holds no readable object; absent when
// no reply came (the call failed in transport, or the reply had no text): "网络连接失败！".
std::optional<ns::Value> call(const std::string& method, const ns::Value& request);

bool hasValues(const std::optional<ns::Value>& reply);
// The reply's retMsg, or the fallback when it is missing or empty.
std::string message(const ns::Value& reply, const std::string& fallback);

}  // namespace ShopService
