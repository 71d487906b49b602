#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlatformServer/Database.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/RequestJson.h"

namespace platform_server {

// What a method handler may use besides its request.
struct MethodContext {
    Database& database;
    std::string service;                                       // "sms.ws"
    std::string method;                                        // "checkAppState"
    std::vector<std::pair<std::string, std::string>> headers;  // of the HTTP request, in wire order
    std::string baseUrl;                                       // "http://127.0.0.1:PORT/"
    std::filesystem::path filesDir;
    std::function<double()> clock;  // seconds since 1970 on the server's clock
    PageMemo& pages;                // what the server keeps of the lists it pages

    double now() const { return clock(); }

    // First request header of that name (case-insensitive), or the empty text.
    std::string header(const std::string& name) const;
};

// Request JSON in, reply JSON out. A handler that throws is answered with a SOAP fault.
using MethodHandler = std::function<nlohmann::json(const nlohmann::json& request, MethodContext& context)>;

// The service methods the server answers, by service file and method name.
class MethodRegistry {
public:
    void registerMethod(const std::string& service, const std::string& method, MethodHandler handler);
    std::optional<MethodHandler> find(const std::string& service, const std::string& method) const;
    // Every registered (service, method), in order.
    std::vector<std::pair<std::string, std::string>> methods() const;

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, MethodHandler> handlers_;
};

// Every method the stand-in platform implements. Each service's methods live in
// methods/<Service>Methods.cpp and are listed in MethodRegistry.cpp.
void registerBuiltinMethods(MethodRegistry& registry);
void registerSmsMethods(MethodRegistry& registry);
void registerSoftwareCheckMethods(MethodRegistry& registry);
void registerPushMethods(MethodRegistry& registry);
void registerAdMethods(MethodRegistry& registry);
void registerPreviewMethods(MethodRegistry& registry);
void registerOrderMethods(MethodRegistry& registry);
void registerMemberMethods(MethodRegistry& registry);
void registerMemberProfileMethods(MethodRegistry& registry);
void registerSmsAccountMethods(MethodRegistry& registry);
void registerInfoMethods(MethodRegistry& registry);
void registerNewsFavoriteMethods(MethodRegistry& registry);
void registerSearchMethods(MethodRegistry& registry);
void registerFormMethods(MethodRegistry& registry);
void registerProductMethods(MethodRegistry& registry);
void registerProductShopMethods(MethodRegistry& registry);
void registerTiebaMethods(MethodRegistry& registry);
void registerCartMethods(MethodRegistry& registry);
void registerTempOrderMethods(MethodRegistry& registry);
void registerMemberOrderMethods(MethodRegistry& registry);
void registerPaymentActions(MethodRegistry& registry);

// The service under which the plain JSON actions are registered ("apliay_sign.action", ...): a POST of
// a JSON object to the action's path, answered with a JSON object.
inline const std::string kActions = "actions";
void registerContactMethods(MethodRegistry& registry);

}  // namespace platform_server
