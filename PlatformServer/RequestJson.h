#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform_server {

// Arrays and objects nested deeper than this make a request unreadable: no method needs more than a
// few levels, and a value read or written out recursively must not take the stack.
inline constexpr int kMaxRequestDepth = 32;

// A request's JSON text; absent when it is not JSON or nests deeper than kMaxRequestDepth.
std::optional<nlohmann::json> parseRequestJson(const std::string& text);

// Every member of a request is read through these. The member under that key, or null when the
// request is no object or has no such member.
const nlohmann::json* requestMember(const nlohmann::json& request, const std::string& key);

// A request member as text: a string as it is, a whole number in decimal; empty when absent or of
// another kind.
std::string textMember(const nlohmann::json& request, const std::string& key);

// A request member that may come as a whole number or as its text; absent otherwise, and when a
// long long cannot hold it.
std::optional<long long> integerMember(const nlohmann::json& request, const std::string& key);

}  // namespace platform_server
