#pragma once

#include <optional>
#include <string>

#include "Classes/ShareFunction/ServiceReply.h"

// One service call of the product screens, on the calling worker.
namespace ProductService {

using ServiceReply::hasValues;
using ServiceReply::kNetworkFailure;
using ServiceReply::message;

// The reply's JSON object: an empty dictionary when the reply holds no readable object; absent
// when no reply came (the call failed at the network or brought no text).
std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request);

}  // namespace ProductService
