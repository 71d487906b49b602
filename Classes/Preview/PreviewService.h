#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// One service call of the preview screens, on the calling worker: the request dictionary as JSON,
// the reply's JSON read into a dictionary.
namespace PreviewService {

// Absent when the call failed at the network (no reply at all); otherwise the reply dictionary,
// empty when the reply held no readable JSON object.
std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request);

// Whether the reply's retFlag reads as true.
bool succeeded(const ns::Value& reply);

// The reply's retMsg, or the fallback when it is missing or empty.
std::string message(const ns::Value& reply, const std::string& fallback);

}  // namespace PreviewService
