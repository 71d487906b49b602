#pragma once

#include <optional>
#include <string>

#include "Classes/ShareFunction/ServiceReply.h"

// The business.ws calls of the cart and order screens, on the calling worker.
namespace ShopService {

// The reply's JSON object: an empty dictionary when the reply holds no readable object; absent when
// no reply came (the call failed in transport, or the reply had no text): "网络连接失败！".
std::optional<ns::Value> call(const std::string& method, const ns::Value& request);

}  // namespace ShopService
