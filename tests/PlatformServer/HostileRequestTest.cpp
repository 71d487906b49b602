// Requests a hostile member writes by hand, sent to a real server on 127.0.0.1.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "PlatformServer/MethodRegistry.h"
#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

class HostileRequestTest : public ServerFixture {};

// A JSON array nested that deep, as text: [[[...]]].
std::string nestedArray(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Every method, given a value nested far deeper than any request needs under each member it may
// read, is refused, and the server goes on answering.
TEST_F(HostileRequestTest, EveryMethodRefusesADeepValueAndTheServerGoesOn) {
    platform_server::MethodRegistry builtin;
    platform_server::registerBuiltinMethods(builtin);
    const std::string deep = nestedArray(65581);
    const std::string request = R"({"appId":100001,"memberId":31,"userId":)" + deep + "}";
    for (const auto& [service, method] : builtin.methods()) {
        SCOPED_TRACE(service + " " + method);
        if (service == platform_server::kActions) {
            auto res = client->Post("/" + method, request, "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400);
            continue;
        }
        auto res = client->Post("/" + service, soapEnvelope(method, request), "text/xml; charset=utf-8");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 500);
        EXPECT_NE(res->body.find("soap:Fault"), std::string::npos);
    }
    EXPECT_EQ(call("sms.ws", "checkAppState", {{"appId", 10001}})["retFlag"], true);
}

// Within the nesting a request may have, a member of the wrong kind or a missing one is read as
// nothing, never written out or read through an unchecked key.
TEST_F(HostileRequestTest, EveryMethodAnswersMembersOfTheWrongKind) {
    platform_server::MethodRegistry builtin;
    platform_server::registerBuiltinMethods(builtin);
    const json nested = json::parse(nestedArray(platform_server::kMaxRequestDepth - 1));
    json wrongKinds = json::object();
    for (const char* key : {"userId", "memberId", "id", "topicId", "token", "content", "type", "phone",
                            "password", "userName", "passWord", "lastReadTime", "interfaces", "carts"})
        wrongKinds[key] = nested;
    for (const auto& [service, method] : builtin.methods()) {
        if (service == platform_server::kActions) continue;
        SCOPED_TRACE(service + " " + method);
        for (const json& request : {json::object(), wrongKinds}) {
            json reply = call(service, method, request);
            EXPECT_TRUE(reply.is_object());
            EXPECT_EQ(reply.dump().find("[[["), std::string::npos);
        }
    }
    EXPECT_EQ(call("sms.ws", "checkAppState", {{"appId", 10001}})["retFlag"], true);
}

// A text of that many characters, each three bytes long in UTF-8.
std::string characters(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += "茶";
    return text;
}

// Texts longer than their limit are refused and nothing of them is kept; at the limit they are kept.
TEST_F(HostileRequestTest, TextsHaveLengths) {
    struct Case {
        const char* service;
        const char* method;
        json request;
        const char* key;
        size_t most;
        const char* kept;  // where an accepted text is found
    };
    const Case cases[] = {
        {"info.ws",
         "saveNewComment",
         {{"interfaces", "1002"}, {"userId", "31"}},
         "content",
         1000,
         "SELECT content AS text FROM news_comments"},
        {"tieba.ws",
         "sendReply",
         {{"userId", "31"}, {"commentId", "600003001"}, {"replyId", "0"}},
         "content",
         1000,
         "SELECT content AS text FROM forum_replies"},
        {"business.ws",
         "saveShopping",
         {{"appId", "100001"}, {"memberId", "31"}, {"productId", "4005"}, {"number", 1}},
         "note",
         200,
         "SELECT note AS text FROM shopping_cart"},
        {"business.ws",
         "cancelOrder",
         {{"appId", "100001"}, {"memberId", "31"}, {"id", "1112"}},
         "reason",
         200,
         "SELECT reason AS text FROM shop_orders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.service) + " " + c.method);
        auto keptTexts = [&] {
            std::set<std::string> texts;
            for (const json& row : server.database().query(c.kept))
                if (row["text"].is_string()) texts.insert(row["text"].get<std::string>());
            return texts;
        };
        // The shop answers 1 and 0, the others true and false.
        auto accepted = [&](const json& request) {
            const json flag = call(c.service, c.method, request).value("retFlag", json());
            return flag == true || flag == 1;
        };
        json request = c.request;
        request[c.key] = characters(c.most + 1);
        EXPECT_FALSE(accepted(request));
        EXPECT_EQ(keptTexts().count(characters(c.most + 1)), 0u);
        request[c.key] = characters(c.most);
        EXPECT_TRUE(accepted(request));
        EXPECT_EQ(keptTexts().count(characters(c.most)), 1u);
    }
}

}  // namespace
