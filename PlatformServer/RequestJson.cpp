/*
 * Parses request text within a nesting limit and reads single members from the result.
 * requestMember() is the lookup that both typed readers share; they give the same empty result for
 * an absent member and for one of an unsuitable kind, so a caller that must tell these apart asks
 * requestMember() first.
 */
#include "PlatformServer/RequestJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace platform_server {

std::optional<nlohmann::json> parseRequestJson(const std::string& text) {
    bool tooDeep = false;
    // The parser itself keeps its nesting on the heap; values deeper than the limit are dropped
    // while it reads them, so nothing recursive ever sees them.
    auto callback = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // The flag stays set, so the text is refused as a whole instead of coming back with holes.
        if (depth > kMaxRequestDepth) tooDeep = true;
        return !tooDeep;
    };
    // With false, bad text gives a discarded value instead of an exception.
    nlohmann::json request = nlohmann::json::parse(text, callback, false);
    if (tooDeep || request.is_discarded()) return std::nullopt;
    return request;
}

const nlohmann::json* requestMember(const nlohmann::json& request, const std::string& key) {
    if (!request.is_object()) return nullptr;
    auto it = request.find(key);
    return it == request.end() ? nullptr : &*it;
}

std::string textMember(const nlohmann::json& request, const std::string& key) {
    const nlohmann::json* v = requestMember(request, key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    // True of unsigned numbers too; 1.5 gives empty text.
    if (v->is_number_integer()) return v->dump();
    return {};
}

std::optional<long long> integerMember(const nlohmann::json& request, const std::string& key) {
    const nlohmann::json* member = requestMember(request, key);
    if (!member) return std::nullopt;
    const auto& v = *member;
    // Tested before is_number_integer(), which also holds for unsigned numbers, so that a value
    // above the signed maximum is refused.
    if (v.is_number_unsigned()) {
        const auto n = v.get<unsigned long long>();
        if (n > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(n);
    }
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        // Whole numbers only, and only where a long long holds them (2^63 itself does not).
        const double d = v.get<double>();
        // Negated so that NaN fails as well; 3.0 gives 3 and 3.5 nothing.
        if (!(d >= -0x1p63 && d < 0x1p63) || d != std::trunc(d)) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
        // stoll alone would skip leading blanks and read "12ab" as 12.
        if (i == s.size() || !std::all_of(s.begin() + i, s.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        try {
            return std::stoll(s);
        } catch (...) {
            // Digits alone may still be too many for a long long.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace platform_server
