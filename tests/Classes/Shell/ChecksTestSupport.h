#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/ShareFunction/ServiceSettings.h"
#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"
#include "tests/Classes/Shell/ShellFixture.h"

namespace shell_test {

// The shell with the stand-in platform server on 127.0.0.1 as its web services, app 10001 open
// (as far as the app-wide state goes) and the device "DEVICE-1".
class ServerShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(server.start()) << server.error();
        ServiceSettings settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "urn:lumora:test";
        settings.appId = "10001";
        settings.deviceIdentifier = "DEVICE-1";
        ServiceSettings::set(settings);
    }
    void TearDown() override {
        ShellTest::TearDown();
        server.stop();
        ServiceSettings::set({});
    }

    // The request JSON text of the last call of a method that the server received.
    std::optional<std::string> lastCallText(const std::string& method) {
        auto requests = server.lastRequests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            auto call = platform_server::parseSoapCall(it->body);
            if (call && call->method == method) return call->parameters["json"];
        }
        return std::nullopt;
    }
    std::optional<nlohmann::json> lastCall(const std::string& method) {
        auto text = lastCallText(method);
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }
    size_t callCount(const std::string& method) {
        size_t n = 0;
        for (const auto& request : server.lastRequests()) {
            auto call = platform_server::parseSoapCall(request.body);
            if (call && call->method == method) ++n;
        }
        return n;
    }

    platform_server::Server server;
};

}  // namespace shell_test
