#pragma once

#include <optional>
#include <string>

#include "Classes/ShareFunction/ServiceReply.h"

// One service call of the preview screens, on the calling worker: the request dictionary as JSON,
// the reply's JSON read into a dictionary.
namespace PreviewService {

// Absent when the call failed at the network (no reply at all); otherwise the reply dictionary,
// empty when the reply held no readable JSON object.
std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request);

using ServiceReply::succeeded;

// The reply's retMsg when it is a text that is not empty; otherwise the fallback.
std::string message(const ns::Value& reply, const std::string& fallback);

}  // namespace PreviewService
