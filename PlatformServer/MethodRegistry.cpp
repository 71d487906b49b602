/*
 * Maps pairs of service and method name to handlers, and looks up request headers for them.
 * registerBuiltinMethods() fills the map by calling one function per group of methods; find() then
 * serves the lookups. A mutex guards the map, so registering and finding may come from different
 * threads.
 */
#include "PlatformServer/MethodRegistry.h"

#include <algorithm>
#include <cctype>

namespace platform_server {

std::string MethodContext::header(const std::string& name) const {
    auto same = [](const std::string& a, const std::string& b) {
        // The sizes are compared first because std::equal is given no end for b and would read
        // past a shorter one.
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
    // Registering the same pair again replaces the earlier handler.
    handlers_[{service, method}] = std::move(handler);
}

std::optional<MethodHandler> MethodRegistry::find(const std::string& service,
                                                  const std::string& method) const {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find({service, method});
    if (it == handlers_.end()) return std::nullopt;
    // Returns a copy, so the handler runs after the lock is released and a slow one does not block
    // other lookups.
    return it->second;
}

std::vector<std::pair<std::string, std::string>> MethodRegistry::methods() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

// The order matters only if two groups register the same pair: the later one wins.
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

}  // namespace platform_server
