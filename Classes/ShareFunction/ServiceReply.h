#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// One service call as the module screens make it, on the calling worker: the request dictionary
// as JSON, the reply's JSON object read back, and the reading of that object.
namespace ServiceReply {

// The text a screen shows when a call brings no reply.
inline constexpr const char* kNetworkFailure = "网络连接失败！";

// What a reply that came reads as when it holds no JSON object.
enum class Unreadable {
    Absent,            // as no reply at all
    EmptyUnlessBlank,  // an empty dictionary; as no reply when it had no text
    Empty,             // an empty dictionary, also when it had no text
};

// The reply object; absent when the call failed at the network, and otherwise as `unreadable` says
// when the reply holds no JSON object.
std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request, Unreadable unreadable = Unreadable::Absent);
// The reply object, an empty dictionary when the reply holds no JSON object; absent when no reply
// came (the call failed at the network or brought no text).
std::optional<ns::Value> lenientCall(const std::string& serviceFile, const std::string& method,
                                     const ns::Value& request);

// A request of the open app and the signed-in member ({appId, memberId}) with the members given.
ns::Value memberRequest(ns::Dictionary members = {});

// Whether the reply's retFlag reads as true.
bool succeeded(const ns::Value& reply);
// Whether there is a reply and it holds any value.
bool hasValues(const std::optional<ns::Value>& reply);
// The reply's retMsg, or the fallback when it is missing or empty.
std::string message(const ns::Value& reply, const std::string& fallback);
// A whole number of a reply that becomes a size, a count or a duration, held within
// [lowest, highest] so that no reply can make it overflow or grow without end.
int bounded(const ns::Value& value, int lowest, int highest);

// What a save or delete came to, and the text that tells the member: retMsg when the reply has one,
// else the success or failure text; kNetworkFailure when no reply came.
struct Outcome {
    bool succeeded = false;
    std::string message;
};
Outcome outcome(const std::optional<ns::Value>& reply, const std::string& successText,
                const std::string& failureText);

}  // namespace ServiceReply
