/*
 * Calls methods of a local test server and checks how ServiceReply turns the answers into values.
 * The server can be told to fail, which yields the cases a caller must tell apart: an object, text
 * that is no object, a reply without text, and no reply. The Unreadable argument decides which of
 * these become an empty dictionary and which an absent value. The message helper is tested without
 * a server.
 */
#include "Classes/ShareFunction/ServiceReply.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/ShareFunction/ServiceSettings.h"
#include "PlatformServer/Server.h"

namespace {

using nlohmann::json;
using platform_server::Fault;
using Unreadable = ServiceReply::Unreadable;

class ServiceReplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server must be started before its base URL goes into the settings.
        ASSERT_TRUE(server.start()) << server.error();
        ServiceSettings settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "urn:lumora";
        ServiceSettings::set(settings);
        // "object" echoes the request under got, so the test can see what arrived; "list" answers
        // with an array, valid JSON that is not an object.
        server.registerMethod("cms.ws", "object", [](const json& request, platform_server::MethodContext&) {
            return json{{"retFlag", true}, {"got", request}};
        });
        server.registerMethod("cms.ws", "list",
                              [](const json&, platform_server::MethodContext&) { return json::array({1}); });
    }
    // The settings are global and would otherwise keep pointing at this test's server.
    void TearDown() override { ServiceSettings::set({}); }

    platform_server::Server server;
};

TEST_F(ServiceReplyTest, EachReadingTellsAMissingReplyFromOneWithoutAnObject) {
    const ns::Value request(ns::Dictionary{{"id", "7"}});
    auto object = ServiceReply::call("cms.ws", "object", request);
    ASSERT_TRUE(object);
    EXPECT_TRUE(ServiceReply::succeeded(*object));
    EXPECT_EQ((*object)["got"]["id"].description(), "7");

    enum class Read { Absent, Empty };
    struct Case {
        const char* what;
        const char* method;
        Fault fault;
        Unreadable unreadable;
        Read expected;
    };
    // EmptyUnlessBlank is the mode in between: text that holds no object reads as empty, a missing
    // text as absent. Empty accepts both, but even it stays absent when the connection is dropped
    // and there is no reply at all.
    const Case cases[] = {
        {"text without an object", "list", {}, Unreadable::Absent, Read::Absent},
        {"text without an object", "list", {}, Unreadable::EmptyUnlessBlank, Read::Empty},
        {"text without an object", "list", {}, Unreadable::Empty, Read::Empty},
        {"no text", "object", Fault{Fault::Kind::SoapFault}, Unreadable::Absent, Read::Absent},
        {"no text", "object", Fault{Fault::Kind::SoapFault}, Unreadable::EmptyUnlessBlank, Read::Absent},
        {"no text", "object", Fault{Fault::Kind::SoapFault}, Unreadable::Empty, Read::Empty},
        {"no reply", "object", Fault{Fault::Kind::Drop}, Unreadable::Empty, Read::Absent},
    };
    for (const auto& c : cases) {
        // Set anew for each row, so a row with {} runs without a fault and no row inherits the one
        // before.
        server.setFault("cms.ws", c.method, c.fault);
        auto reply = ServiceReply::call("cms.ws", c.method, request, c.unreadable);
        if (c.expected == Read::Absent) {
            EXPECT_FALSE(reply) << c.what << " read as " << static_cast<int>(c.unreadable);
        } else {
            ASSERT_TRUE(reply) << c.what << " read as " << static_cast<int>(c.unreadable);
            EXPECT_TRUE(reply->isDictionary() && reply->dictionary().empty()) << c.what;
            // An empty dictionary is present but has no values, so hasValues gives false for it
            // just as for an absent reply.
            EXPECT_FALSE(ServiceReply::hasValues(reply)) << c.what;
        }
    }
    EXPECT_TRUE(ServiceReply::hasValues(object));
    EXPECT_FALSE(ServiceReply::hasValues(std::nullopt));
}

TEST(ServiceReplyMessage, IsTheTextOfRetMsgOrTheFallback) {
    struct Case {
        ns::Value reply;
        std::string expected;
    };
    // A number is turned into its text, 12 into "12". Empty text, null and a missing key all lead
    // to the fallback, so a caller never shows a blank message.
    const Case cases[] = {
        {ns::Value(ns::Dictionary{{"retMsg", "已保存"}}), "已保存"},
        {ns::Value(ns::Dictionary{{"retMsg", 12LL}}), "12"},
        {ns::Value(ns::Dictionary{{"retMsg", ""}}), "fallback"},
        {ns::Value(ns::Dictionary{{"retMsg", ns::Value::null()}}), "fallback"},
        {ns::Value(ns::Dictionary{}), "fallback"},
    };
    for (const auto& c : cases) EXPECT_EQ(ServiceReply::message(c.reply, "fallback"), c.expected);
}

}  // namespace
