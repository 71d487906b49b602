/*
 * Turns service replies into values and messages for screens. call() sends a request through
 * ServiceCall and applies the caller's Unreadable choice to a reply that is blank or no
 * dictionary; outcome() reduces the result to a success flag and a text.
 */
#include "Classes/ShareFunction/ServiceReply.h"

#include <algorithm>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace ServiceReply {

std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request, Unreadable unreadable) {
    auto reply = ServiceCall::send(serviceFile, method, JSONRepresentation(request).value_or("{}"));
    if (!reply) return std::nullopt;
    // Under EmptyUnlessBlank an empty text ends here as absent, while a reply such as "[1]" passes
    // on and becomes an empty dictionary.
    if (reply->empty() && unreadable != Unreadable::Empty) return std::nullopt;
    auto value = JSONValue(*reply);
    if (value && value->isDictionary()) return value;
    if (unreadable == Unreadable::Absent) return std::nullopt;
    return ns::Value(ns::Dictionary{});
}

std::optional<ns::Value> lenientCall(const std::string& serviceFile, const std::string& method,
                                     const ns::Value& request) {
    return call(serviceFile, method, request, Unreadable::EmptyUnlessBlank);
}

ns::Value memberRequest(ns::Dictionary members) {
    const auto& app = AppState::shared();
    ns::Value request(ns::Dictionary{{"appId", app.myCilentFlag}, {"memberId", app.userId}});
    // Set after the two identifiers, so a member named appId or memberId takes the place of the
    // default.
    for (const auto& [key, value] : members) request.set(key, value);
    return request;
}

bool succeeded(const ns::Value& reply) {
    return reply["retFlag"].boolValue();
}

bool hasValues(const std::optional<ns::Value>& reply) {
    return reply && reply->isDictionary() && !reply->dictionary().empty();
}

std::string message(const ns::Value& reply, const std::string& fallback) {
    const ns::Value& m = reply["retMsg"];
    // A missing, null or empty retMsg gives the fallback.
    if (m.isMissing() || m.isNull()) return fallback;
    std::string text = m.description();
    return text.empty() ? fallback : text;
}

int bounded(const ns::Value& value, int lowest, int highest) {
    // lowest must not exceed highest, as std::clamp requires; 250 within 0 to 100 gives 100.
    return std::clamp(value.intValue(), lowest, highest);
}

Outcome outcome(const std::optional<ns::Value>& reply, const std::string& successText,
                const std::string& failureText) {
    if (!reply) return {false, kNetworkFailure};
    const bool done = succeeded(*reply);
    // The service's own message wins over both texts passed in.
    return {done, message(*reply, done ? successText : failureText)};
}

}  // namespace ServiceReply
