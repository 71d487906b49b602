/*
 * Sends two service calls to a local server and checks that the requests carry the right namespace
 * in both body and SOAPAction header. The fixture starts the server, whose base URL goes into the
 * process-wide service settings, and puts the earlier settings back afterwards.
 */
#include "App/StartupSettings.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/ServiceCall.h"
#include "PlatformServer/Server.h"

namespace {

using Header = std::pair<std::string, std::string>;

class StartupSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the server starts, because TearDown runs even when the ASSERT below fails.
        saved = ServiceSettings::current();
        ASSERT_TRUE(server.start()) << server.error();
    }
    void TearDown() override { ServiceSettings::set(saved); }

    platform_server::Server server;
    ServiceSettings saved;
};

// Each request names the namespace of its service: the form submission its own, the rest the
// service namespace.
TEST_F(StartupSettingsTest, RequestsCarryTheNamespaceOfTheirService) {
    ServiceSettings::set(app::startupSettings(server.baseUrl()));
    ServiceCall::send("form.ws", "submitForm", R"({"formId":"88","phoneId":"DEVICE-0001","answers":[]})");
    ServiceCall::send("sms.ws", "checkAppState", R"({"appId":"100001"})");

    const auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string form = app::kFormNamespace;
    const std::string service = app::kServiceNamespace;
    // If both namespaces were equal, the checks below could not notice a mix-up.
    ASSERT_NE(form, service);
    EXPECT_EQ(requests[0].target, "/form.ws");
    // The parameter element differs too: paramJson for the form, json for the other service.
    EXPECT_NE(requests[0].body.find("<submitForm xmlns=\"" + form + "\">\n<paramJson>"), std::string::npos)
        << requests[0].body;
    EXPECT_EQ(requests[0].headers[2], (Header{"SOAPAction", form + "submitForm"}));
    EXPECT_EQ(requests[1].target, "/sms.ws");
    EXPECT_NE(requests[1].body.find("<checkAppState xmlns=\"" + service + "\">\n<json>"), std::string::npos)
        << requests[1].body;
    EXPECT_EQ(requests[1].headers[2], (Header{"SOAPAction", service + "checkAppState"}));
}

}  // namespace
