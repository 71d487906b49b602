/*
 * Passes calls on to ServiceReply and picks the text to show from a reply.
 */
#include "Classes/Preview/PreviewService.h"

namespace PreviewService {

std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request) {
    return ServiceReply::call(serviceFile, method, request, ServiceReply::Unreadable::Empty);
}

std::string message(const ns::Value& reply, const std::string& fallback) {
    const ns::Value& m = reply["retMsg"];
    // The type is checked first, so a numeric or missing retMsg gives the fallback too.
    if (!m.isString() || m.string().empty()) return fallback;
    return std::string(m.string());
}

}  // namespace PreviewService
