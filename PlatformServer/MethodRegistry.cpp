#include "PlatformServer/MethodRegistry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace platform_server {

std::string MethodContext::header(const std::string& name) const {
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& [k, v] : headers)
        if (same(k, name)) return v;
    return {};
}

void MethodRegistry::registerMethod(const std::string& service, const std::string& method,
                                    MethodHandler handler) {
    std::lock_guard lock(mutex_);
    handlers_[{service, method}] = std::move(handler);
}

std::optional<MethodHandler> MethodRegistry::find(const std::string& service,
                                                  const std::string& method) const {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find({service, method});
    if (it == handlers_.end()) return std::nullopt;
    return it->second;
}

void registerBuiltinMethods(MethodRegistry& registry) {
    registerSmsMethods(registry);
    registerSoftwareCheckMethods(registry);
    registerPushMethods(registry);
    registerAdMethods(registry);
    registerPreviewMethods(registry);
    registerOrderMethods(registry);
    registerMemberMethods(registry);
    registerMemberProfileMethods(registry);
    registerSmsAccountMethods(registry);
    registerInfoMethods(registry);
    registerNewsFavoriteMethods(registry);
    registerSearchMethods(registry);
    registerFormMethods(registry);
    registerProductMethods(registry);
    registerProductShopMethods(registry);
    registerTiebaMethods(registry);
    registerCartMethods(registry);
    registerTempOrderMethods(registry);
    registerMemberOrderMethods(registry);
    registerPaymentActions(registry);
    registerContactMethods(registry);
}

std::optional<long long> integerMember(const nlohmann::json& request, const std::string& key) {
    if (!request.is_object() || !request.contains(key)) return std::nullopt;
    const auto& v = request[key];
    if (v.is_number_unsigned()) {
        const auto n = v.get<unsigned long long>();
        if (n > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(n);
    }
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        // Whole numbers only, and only where a long long holds them (2^63 itself does not).
        const double d = v.get<double>();
        if (!(d >= -0x1p63 && d < 0x1p63) || d != std::trunc(d)) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
        if (i == s.size() || !std::all_of(s.begin() + i, s.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        try {
            return std::stoll(s);
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace platform_server
